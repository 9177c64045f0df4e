// Operations of the language and links work that the title already calls and that are not
// built yet: each writes its hint and does nothing else.
#include "core/ZanLogEngine.h"
#include "shell/ZanGameEngine.h"

void TZanGameEngine::OpenUrl(const std::string& url) {
  LogEngine().AddHint("TZanGameEngine.OpenUrl(" + url + ") - not built yet");
}

void TZanGameEngine::LoadTranslationFromServer() {
  LogEngine().AddHint("TZanGameEngine.LoadTranslationFromServer - not built yet");
}
