/*
 * Empty bodies for both hooks; the constructor only sets Active to 0.
 */
#include "core/InternetTranslate.h"

TInternetTranslate::TInternetTranslate() { Active = 0; }

TInternetTranslate::~TInternetTranslate() = default;

void TInternetTranslate::Start() {}

void TInternetTranslate::Stop() {}
