// Helpers shared by the sound engine's files.
#pragma once

#include <string>

// Names that end in "ogg" or "wav", in any letter case.
bool IsSoundFileName(const std::string& name);
