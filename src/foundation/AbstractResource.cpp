/*
 * Fills in the name and folder in a step after construction; the constructor takes only the data.
 */
#include "foundation/AbstractResource.h"

void AbstractResource::InitLoad(const std::string& name, const std::string& path) {
  _name = name;
  _assetpath = path;
}
