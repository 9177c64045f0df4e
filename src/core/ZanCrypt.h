// The scrambler of data files stored scrambled, and the test that tells plain text from
// scrambled bytes so a reader can accept either.
#pragma once

#include <string_view>

class TMemoryStream;

// Scrambles or unscrambles the whole of source into dest under key (its own inverse). Dest
// ends rewound; source ends empty, its content consumed.
void CryptStream(TMemoryStream& source, TMemoryStream& dest, std::string_view key);

// True when no byte is a control character other than TAB, CR and LF; empty is text.
bool IsTextStream(const TMemoryStream& stream);
