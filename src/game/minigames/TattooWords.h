// The tattoo words and their letters, shared by the scroll's letters in the scenes and its window.
#pragma once

#include <array>
#include <string>

#include "game/MainGame.h"

class TZanFont;

namespace minigame {

// The gap between the two words of one tattoo.
inline bool IsBlank(const TWordPic& tile) { return tile.Letter == u" "; }

// The word of that episode on the scroll: the last episode's two words joined by a blank.
std::u16string EpisodeWord(const std::array<TTattooWord, 5>& tattoos, int32_t episode);

// The letters' font, null without a font engine or such a font.
TZanFont* LetterFontOf(const TGame& game);

}  // namespace minigame
