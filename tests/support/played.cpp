// The built game against the game in-process.
#include "support/played.h"

// Replays the input with one seed after another until an output equals the run's, byte for byte.
// With clock readings 100 and 102 and a slack of 1, it tries 99 to 103.
testing::AssertionResult plays_like_in_process(const process_result& run, std::string_view input,
                                               text_encoding encoding, std::uint32_t slack_seconds)
{
    const std::uint32_t first = run.clock_before - slack_seconds;
    const std::uint32_t last = run.clock_after + slack_seconds;
    for (std::uint32_t seed = first;; ++seed) {
        if (play_in_process(seed, input, encoding).output == run.out) {
            return testing::AssertionSuccess();
        }
        // Testing for the end after playing includes last, and lets the range wrap past the
        // largest 32-bit second.
        if (seed == last) break;
    }
    return testing::AssertionFailure()
           << "no seed from " << first << " to " << last << " plays this output:\n"
           << run.out.substr(0, 400);
}

std::string_view last_characters(std::string_view text, std::size_t count)
{
    return text.size() > count ? text.substr(text.size() - count) : text;
}
