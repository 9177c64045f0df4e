// Helpers shared by the files of the effect lists unit.
#pragma once

#include <string>
#include <vector>

// The lines of a text broken at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string> SplitEffectLines(const std::string& text);
