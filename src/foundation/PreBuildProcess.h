#pragma once
// Base of the steps once run before a build; none is run now.
class PreBuildProcess {
 public:
  virtual ~PreBuildProcess() = default;
};
