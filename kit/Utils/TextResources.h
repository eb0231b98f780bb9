#pragma once
// Text resources shipped with the build: the kit's settings and build info.
// A resource "Name" is the file "Name.json" in the kit's resource folders:
// assets/kit (authored), then the build's own folder (written at build time).
// Tests put their own texts, or mark one missing.
#include <optional>
#include <string>

namespace kit::TextResources {

std::optional<std::string> Load(const std::string& name);

// Test seams: a fixed text, or (nullopt) a missing resource, until Reset.
void Override(const std::string& name, std::optional<std::string> text);
void Reset();

}  // namespace kit::TextResources
