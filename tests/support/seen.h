// What a player or a script sees of the built game, written out as literal
// bytes once for every test that runs it: the exit statuses, the notices,
// the verdict_lines, and the same texts as CP949 or with CR LF line ends.
#pragma once

#include <string>
#include <string_view>

inline constexpr int exit_finished = 0;
inline constexpr int exit_unfinished = 1;

inline constexpr std::string_view input_ended_notice = "입력이 끝나 게임을 중단합니다. \n";
inline constexpr std::string_view input_failed_notice = "입력을 읽을 수 없어 게임을 중단합니다: ";
inline constexpr std::string_view output_failed_notice = "출력을 쓸 수 없어 게임을 중단합니다: ";
inline constexpr std::string_view three_outs_line = "3out이 되었습니다. \n";
inline constexpr std::string_view not_a_number_notice = "숫자를 입력해 주세요. \n";

// The texts of a pitch, in the order they are shown.
inline constexpr std::string_view pitch_prompt = "3개의 숫자를 입력합니다. (0~4) \n";
inline constexpr std::string_view number_prompt_lines[] = {
    "1번째 숫자 : ", "2번째 숫자 : ", "3번째 숫자 : "};
inline constexpr std::string_view foul_line = "파울 \n";
inline constexpr std::string_view count_heads = "    b s o \n";

// The first half-inning's header, as the player bats or fields in it.
inline constexpr std::string_view first_header_attack = "1회 초 플레이어 공격입니다. \n\n";
inline constexpr std::string_view first_header_defend = "1회 초 플레이어 수비입니다. \n\n";
inline constexpr std::string_view title_frame_line =
    "****************************************************** \n";
// The title line up to the end of its words, before the filling spaces.
inline constexpr std::string_view title_name_words = "* 야구게임입니다.";

// The one verdict a finished game ends with.
inline constexpr std::string_view verdict_lines[] = {
    "플레이어가 승리하였습니다. \n", "컴퓨터가 승리하였습니다. \n", "비겼습니다. \n"};

// UTF-8 bytes as the system's converter writes them in CP949, or as they are.
std::string to_cp949(std::string_view utf8);
std::string shown_as(std::string_view utf8, bool cp949);

// Every line feed as carriage return and line feed, as Windows writes them.
std::string with_cr_lf(std::string_view text);

// Whether the output ends with one of the verdict_lines, each as shown_as and
// with the given line end.
bool ends_with_a_verdict(std::string_view output, bool cp949 = false,
                         std::string_view line_end = "\n");
