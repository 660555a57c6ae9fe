// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// What the C++ headers call in the command line's build, which loads no C++
// library: memory from malloc, and the library's helpers that would throw
// ending the program, as code built without exceptions does.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "duravari: %s\n", what);
    std::abort();
}

} // namespace

void *operator new(std::size_t size)
{
    void *memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        Fail("out of memory");
    return memory;
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

// The C++ library's own, which std::string calls on a length, a position or
// an allocation it cannot serve, and its assertions (built with
// _GLIBCXX_ASSERTIONS, which also has std::string made here rather than
// taken from the library); reserved names, defined as the library's build
// without exceptions defines them.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl58-cpp,cert-dcl37-c,cert-dcl51-cpp)
namespace std {

void __throw_bad_alloc()
{
    Fail("out of memory");
}

void __throw_bad_array_new_length()
{
    Fail("out of memory");
}

void __throw_length_error(const char *what)
{
    Fail(what);
}

void __throw_logic_error(const char *what)
{
    Fail(what);
}

void __throw_out_of_range_fmt(const char *what, ...)
{
    Fail(what);
}

void __glibcxx_assert_fail(const char * /*file*/, int /*line*/, const char * /*function*/,
                           const char *condition) noexcept
{
    Fail(condition);
}

} // namespace std
// NOLINTEND(bugprone-reserved-identifier,cert-dcl58-cpp,cert-dcl37-c,cert-dcl51-cpp)
