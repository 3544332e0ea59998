#pragma once
// One cached resource: its name and folder in the packed resources and what
// was loaded for it. A loaded template is the name of an engine template
// (engine::Templates); nothing when the resource holds none.
#include <optional>
#include <string>

#include "foundation/eResourceType.h"

class AbstractResource {
 public:
  virtual ~AbstractResource() = default;

  virtual eResourceType Type() const = 0;

  void InitLoad(const std::string& name, const std::string& path);

  const std::optional<std::string>& ResourceData() const { return _resourceData; }
  const std::string& Name() const { return _name; }
  const std::string& Assetpath() const { return _assetpath; }

 protected:
  explicit AbstractResource(std::optional<std::string> resourceData) : _resourceData(std::move(resourceData)) {}

  std::optional<std::string> _resourceData;
  std::string _name;
  std::string _assetpath;
};
