// What the C++ headers call in the command line's build, which loads no C++
// library: memory from malloc, and the library's helpers that would throw
// ending the program, as code built without exceptions does.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void OutOfMemory()
{
    std::fputs("duravari: out of memory\n", stderr);
    std::abort();
}

} // namespace

void *operator new(std::size_t size)
{
    void *memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        OutOfMemory();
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

// The C++ library's own, which std::string calls on a length or an
// allocation it cannot serve; reserved names, defined as the library's
// build without exceptions defines them.
namespace std {

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl58-cpp)
void __throw_bad_alloc()
{
    OutOfMemory();
}

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl58-cpp)
void __throw_length_error(const char * /*what*/)
{
    OutOfMemory();
}

} // namespace std
