#pragma once
#include <string>

// One entry of the XML string table.
struct StringData {
  std::string m_strData;   // the text
  std::string m_strIndex;  // its index
};
