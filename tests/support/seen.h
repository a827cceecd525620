// What a player or a script sees of the built game, written out as literal
// bytes once for every test that runs it: the exit statuses, the notices,
// the verdicts, and the same texts as CP949 or with CR LF line ends.
#pragma once

#include <string>
#include <string_view>

inline constexpr int exit_finished = 0;
inline constexpr int exit_unfinished = 1;

inline constexpr std::string_view input_ended_notice = "입력이 끝나 게임을 중단합니다. \n";
inline constexpr std::string_view input_failed_notice = "입력을 읽을 수 없어 게임을 중단합니다: ";
inline constexpr std::string_view output_failed_notice = "출력을 쓸 수 없어 게임을 중단합니다: ";
inline constexpr std::string_view three_outs_line = "3out이 되었습니다. \n";
inline constexpr std::string_view title_frame_line =
    "****************************************************** \n";

// The one verdict a finished game ends with.
inline constexpr std::string_view verdicts[] = {"플레이어가 승리하였습니다. \n",
                                                "컴퓨터가 승리하였습니다. \n", "비겼습니다. \n"};

// UTF-8 bytes as the system's converter writes them in CP949, or as they are.
std::string to_cp949(std::string_view utf8);
std::string shown_as(std::string_view utf8, bool cp949);

// Every line feed as carriage return and line feed, as Windows writes them.
std::string with_cr_lf(std::string_view text);

// Whether the output ends with one of the verdicts, each as shown_as and
// with the given line end.
bool ends_with_a_verdict(std::string_view output, bool cp949 = false,
                         std::string_view line_end = "\n");
