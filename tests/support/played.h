// The built game against the game in-process: the program seeds itself from
// the clock, so one of the seconds its run spanned must give its output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/in_process.h"
#include "support/process.h"

// Whether a seed from the run's first second to its last, widened by slack
// seconds each way (a clock of another system may be a second off), plays
// exactly the run's standard output in-process on this input. The failure
// shows the start of the output.
testing::AssertionResult plays_like_in_process(const process_result& run, std::string_view input,
                                               text_encoding encoding,
                                               std::uint32_t slack_seconds = 0);

// The last count characters of text, or all of it: the end of a long output
// for a failure message.
std::string_view last_characters(std::string_view text, std::size_t count = 200);
