// GLOAM_ADDRESS_SANITIZER is 1 in a build under AddressSanitizer (the asan preset's clang, or
// g++ with -fsanitize=address), where the sanitizer's interface may be called; else 0.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define GLOAM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOAM_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef GLOAM_ADDRESS_SANITIZER
#define GLOAM_ADDRESS_SANITIZER 0
#endif
