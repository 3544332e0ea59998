#pragma once
// The app's cache of object templates from the packed resources, so each is
// looked up once. Entries are keyed by the resource name itself, never by a
// hash of it: two names must never share one template. Entries stay until
// the manager goes (the engine reset takes it); nothing removes one.
//
// The folder of a resource may come from the server, so the path it makes
// must stay inside the packed resources: an absolute path or one with ".."
// is refused (logged) and answers nothing. A name with no template answers
// nothing too (logged) and is not cached, so a template registered later
// still loads.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/AbstractResource.h"
#include "foundation/MonoSingleton.h"
#include "foundation/PrefabResource.h"
#include "foundation/eResourceType.h"

class ResourcesManager : public MonoSingleton<ResourcesManager> {
 public:
  // The cached template `name` of the folder `path`, looked up on first use
  // at path + "/" + name (the name alone for an empty path); nullptr for an
  // empty name, a refused path or a name with no template.
  PrefabResource* CreatePrefabResource(const std::string& name, const std::string& path);

  AbstractResource* FindResource(eResourceType eType, const std::string& name) const;

  // As CreatePrefabResource, for any kind; nullptr for a kind out of range.
  AbstractResource* CreateResource(eResourceType resourceType, const std::string& resourceName,
                                   const std::string& resourcePath);
  // Caches `objresource`, an already loaded template, under the name. A name
  // already cached keeps its first entry, which is returned; an empty name
  // gives nullptr.
  AbstractResource* CreateResource(eResourceType resourceType, const std::string& resourceName,
                                   const std::string& assetpath, std::optional<std::string> objresource);

 private:
  using Table = std::unordered_map<std::string, std::unique_ptr<AbstractResource>>;
  std::array<Table, static_cast<size_t>(eResourceType::Max)> _dicResource;

  static bool IsKind(eResourceType type);
  // The template at path + "/" + name, or nothing (logged).
  static std::optional<std::string> LoadTemplate(const std::string& name, const std::string& path);
};
