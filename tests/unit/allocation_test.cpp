// The game allocates nothing per pitch: every allocation of the test program
// is counted, and games of very different lengths must make as many. A test
// program of its own, since it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game_flow.h"
#include "support/in_process.h"
#include "support/memory_streams.h"

namespace {

std::size_t allocations = 0;

}  // namespace

// gcc says a sanitizer is on with a macro, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define YAGU_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define YAGU_SANITIZED 1
#endif
#endif

// With glibc and no sanitizer, which brings its own allocator, malloc itself
// is counted too, so that C-level allocations show as well.
#if defined(__GLIBC__) && !defined(YAGU_SANITIZED)
#define YAGU_COUNT_MALLOC 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);

void* malloc(std::size_t size)
{
    ++allocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    ++allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size)
{
    ++allocations;
    return __libc_realloc(pointer, size);
}
}
#else
#define YAGU_COUNT_MALLOC 0
#endif

void* operator new(std::size_t size)
{
    if (!YAGU_COUNT_MALLOC) ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

// GCC takes the free() below for a mismatch with operator new, which it is
// not here: the replaced operator new allocates with malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

struct measured_game {
    std::size_t allocations;
    std::size_t bytes_written;
    game_status status;
};

// Plays a whole game on input made beforehand, into streams that never
// allocate, and counts what the game allocated on the way.
measured_game measure_game(std::uint32_t seed, const std::string& input, const text_table& texts)
{
    memory_input in(input);
    counting_output out;
    const std::size_t before = allocations;
    game_state game{};
    const game_status status = run_game({in.stream, out.stream, texts}, game, seed);
    return {allocations - before, out.written, status};
}

std::string fouls(int pitches)
{
    std::string input;
    for (int i = 0; i < pitches; ++i)
        input += "7 7 7\n";
    return input;
}

class allocation : public testing::TestWithParam<text_encoding> {};

TEST_P(allocation, does_not_grow_with_the_number_of_pitches)
{
    const text_table& texts = texts_in(GetParam());
    const std::string short_input = fouls(1000);
    const std::string long_input = fouls(10000);

    const measured_game short_game = measure_game(0, short_input, texts);
    const measured_game long_game = measure_game(0, long_input, texts);

    // Both games really played their pitches, to the end of their input.
    EXPECT_EQ(short_game.status, game_status::input_ended);
    EXPECT_EQ(long_game.status, game_status::input_ended);
    EXPECT_GT(long_game.bytes_written, 9 * short_game.bytes_written);
    EXPECT_EQ(long_game.allocations, short_game.allocations);
    // The game allocates nothing at all.
    EXPECT_EQ(short_game.allocations, 0u);
}

// Every kind of play, in every half-inning, up to the verdict.
TEST_P(allocation, a_whole_game_allocates_no_more_than_fouls_do)
{
    const text_table& texts = texts_in(GetParam());
    std::vector<pitch_pattern> pitches;
    for (int i = 0; i < 500; ++i) {
        for (const pitch_pattern& pitch :
             {home_run_pitch, hit_pitch, strike_pitch, ball_pitch, ball_pitch, ball_pitch,
              ball_pitch, foul_pitch, strike_pitch, strike_pitch, fly_out_pitch}) {
            pitches.push_back(pitch);
        }
    }
    const std::uint32_t seed = 12345;
    const std::string whole_game = script_input(seed, pitches);
    const std::string few_fouls = fouls(10);

    const measured_game game = measure_game(seed, whole_game, texts);
    const measured_game reference = measure_game(seed, few_fouls, texts);

    EXPECT_EQ(game.status, game_status::ok);
    EXPECT_EQ(game.allocations, reference.allocations);
}

INSTANTIATE_TEST_SUITE_P(encodings, allocation,
                         testing::Values(text_encoding::utf8, text_encoding::cp949),
                         [](const testing::TestParamInfo<text_encoding>& param) {
                             return param.param == text_encoding::utf8 ? "utf8" : "cp949";
                         });

}  // namespace
