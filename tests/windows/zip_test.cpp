// The Windows ZIP as a player gets it: its name, the folder of three files
// inside, texts that Notepad reads, and a game played to its verdict with
// the unpacked yagu.exe under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "support/in_process.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

// CTest names the folder where the ZIP was made and unpacked.
const std::string zip_dir = environment("YAGU_ZIP_DIR");
const std::string folder_name = std::string("yagu-") + YAGU_VERSION + "-win64";
const std::string folder = zip_dir + "/unpacked/" + folder_name;

std::vector<std::string> files_under(const std::string& dir, bool recursive)
{
    std::vector<std::string> files;
    const auto add = [&](const std::filesystem::directory_entry& entry) {
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(dir));
    };
    if (recursive) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            add(entry);
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            add(entry);
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(zip, is_named_with_the_project_version_and_holds_one_folder_of_three_files)
{
    ASSERT_NE(zip_dir, "") << "run this through CTest";
    std::vector<std::string> archives;
    for (const std::string& file : files_under(zip_dir, false)) {
        if (file.ends_with(".zip")) archives.push_back(file);
    }
    EXPECT_EQ(archives, std::vector<std::string>{folder_name + ".zip"});

    const std::vector<std::string> expected = {
        folder_name + "/LICENSE.txt", folder_name + "/README.txt", folder_name + "/yagu.exe"};
    EXPECT_EQ(files_under(zip_dir + "/unpacked", true), expected);
}

std::uint32_t little_endian_32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(zip, program_is_stripped)
{
    const std::string program = read_file(folder + "/yagu.exe");
    ASSERT_GE(program.size(), 0x40u);
    ASSERT_EQ(program.substr(0, 2), "MZ");
    const std::uint32_t header = little_endian_32(program, 0x3c);
    ASSERT_GE(program.size(), header + 24u);
    ASSERT_EQ(program.substr(header, 4), std::string("PE\0\0", 4));
    // The COFF file header after the signature: machine, number of
    // sections, time stamp, then where the symbol table is and how many
    // symbols it has, both 0 once strip has removed it with the debugging
    // information.
    EXPECT_EQ(little_endian_32(program, header + 12), 0u) << "a symbol table is left";
    EXPECT_EQ(little_endian_32(program, header + 16), 0u) << "symbols are left";
}

// Notepad shows a text as lines only where they end with CR LF: no bare LF,
// no bare CR, and the last line ended too.
void expect_cr_lf_lines_only(const std::string& name, const std::string& text)
{
    SCOPED_TRACE(name);
    EXPECT_TRUE(text.ends_with("\r\n"));
    EXPECT_EQ(count_of(text, "\n"), count_of(text, "\r\n"));
    EXPECT_EQ(count_of(text, "\r"), count_of(text, "\r\n"));
}

TEST(zip, texts_have_cr_lf_line_ends_and_the_readme_a_byte_order_mark)
{
    const std::string licence = read_file(folder + "/LICENSE.txt");
    expect_cr_lf_lines_only("LICENSE.txt", licence);
    EXPECT_EQ(licence, with_cr_lf(read_file(YAGU_LICENSE)));

    // Mostly Korean, in UTF-8: the byte order mark tells Notepad so.
    const std::string readme = read_file(folder + "/README.txt");
    expect_cr_lf_lines_only("README.txt", readme);
    const std::string byte_order_mark = "\xEF\xBB\xBF";
    ASSERT_TRUE(readme.starts_with(byte_order_mark));
    EXPECT_TRUE(readme.starts_with(byte_order_mark + "yagu " + YAGU_VERSION + " "))
        << readme.substr(0, 80);
    std::string source = read_file(YAGU_WINDOWS_README);
    const std::string placeholder = "@PROJECT_VERSION@";
    source.replace(source.find(placeholder), placeholder.size(), YAGU_VERSION);
    EXPECT_EQ(readme, byte_order_mark + with_cr_lf(source));
}

TEST(zip, unpacked_program_plays_a_game_to_its_verdict_under_wine)
{
    ASSERT_NE(environment("YAGU_WINE_RUN"), "") << "run this through CTest";
    process_options options;
    options.input = random_input(2024, 5000);
    options.args = {environment("YAGU_WINE_PREFIX"), folder + "/yagu.exe"};
    options.env = {"PATH=" + environment("PATH"), "HOME=" + environment("HOME")};
    options.limit = std::chrono::seconds{180};
    const process_result run = run_process(environment("YAGU_WINE_RUN"), options);

    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, exit_finished);
    EXPECT_EQ(run.err, "");
    // Redirected, the Windows game writes CP949 with CR LF line ends.
    EXPECT_TRUE(run.out.starts_with(with_cr_lf(title_frame_line)));
    EXPECT_EQ(count_of(run.out, with_cr_lf(to_cp949(three_outs_line))), 18u);
    EXPECT_TRUE(ends_with_a_verdict(run.out, true, "\r\n"))
        << run.out.substr(run.out.size() > 200 ? run.out.size() - 200 : 0);
}

}  // namespace
