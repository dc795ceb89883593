// What the tests take from POSIX and MinGW lacks or hides; included into
// every test source of the Windows build.
#pragma once

// localtime_r and gmtime_r, which MinGW's <time.h> offers on request.
#ifndef _POSIX_THREAD_SAFE_FUNCTIONS
#define _POSIX_THREAD_SAFE_FUNCTIONS 200112L
#endif
#include <time.h>

/// Creates a new folder from \a modello, whose last six characters are
/// "XXXXXX" and are replaced; returns \a modello, or null with errno set.
char* mkdtemp(char* modello);

// glibc's malloc_usable_size is the C runtime's _msize.
#include <malloc.h>
inline size_t malloc_usable_size(void* p) { return _msize(p); }
