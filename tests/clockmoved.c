// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

/* Preloaded into a test: the system clock moved to DURAVARI_CLOCK_AT (seconds
 * since 1970 UTC) when first read, running on from there. It answers as
 * glibc does: where time_t has 32 bits, the 32-bit calls fail with EOVERFLOW
 * past 2038-01-19 03:14:07 UTC and the 64-bit ones (what code built with
 * _TIME_BITS=64 calls) answer. Native time_t here, whatever the build says. */
#undef _TIME_BITS
#undef _FILE_OFFSET_BITS
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static int64_t Shift(int64_t realNow)
{
    static int64_t shift;
    static int known;
    if (!known) {
        const char *at = getenv("DURAVARI_CLOCK_AT");
        shift = at != NULL ? strtoll(at, NULL, 10) - realNow : 0;
        known = 1;
    }
    return shift;
}

#if __TIMESIZE == 32
struct timespec64 {
    int64_t tv_sec;
    int32_t tv_nsec;
    int32_t padding;
};

int __clock_gettime64(clockid_t id, struct timespec64 *ts)
{
    typedef int (*Next)(clockid_t, struct timespec64 *);
    static Next next;
    if (next == NULL)
        *(void **)&next = dlsym(RTLD_NEXT, "__clock_gettime64"); /* as POSIX has it */
    const int result = next(id, ts);
    if (result == 0 && id == CLOCK_REALTIME)
        ts->tv_sec += Shift(ts->tv_sec);
    return result;
}

int clock_gettime(clockid_t id, struct timespec *ts)
{
    struct timespec64 now;
    const int result = __clock_gettime64(id, &now);
    if (result != 0)
        return result;
    if (now.tv_sec != (time_t)now.tv_sec) {
        errno = EOVERFLOW;
        return -1;
    }
    ts->tv_sec = (time_t)now.tv_sec;
    ts->tv_nsec = now.tv_nsec;
    return 0;
}
#else
int clock_gettime(clockid_t id, struct timespec *ts)
{
    typedef int (*Next)(clockid_t, struct timespec *);
    static Next next;
    if (next == NULL)
        *(void **)&next = dlsym(RTLD_NEXT, "clock_gettime"); /* as POSIX has it */
    const int result = next(id, ts);
    if (result == 0 && id == CLOCK_REALTIME)
        ts->tv_sec += Shift(ts->tv_sec);
    return result;
}
#endif

int gettimeofday(struct timeval *restrict tv, void *restrict tz)
{
    (void)tz;
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return -1;
    tv->tv_sec = now.tv_sec;
    tv->tv_usec = now.tv_nsec / 1000;
    return 0;
}
