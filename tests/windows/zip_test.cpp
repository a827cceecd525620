// The Windows ZIP as a player gets it: its name, the folder of three files
// inside, texts that Notepad reads, and a game played to its verdict with
// the unpacked yagu.exe under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "support/files.h"
#include "support/in_process.h"
#include "support/played.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

// CTest names the folder where the ZIP was made and unpacked, and the
// Windows it is for: win64 or win32.
const std::string zip_dir = environment("YAGU_ZIP_DIR");
const std::string zip_system = environment("YAGU_ZIP_SYSTEM");
const std::string folder_name = std::string("yagu-") + YAGU_VERSION + "-" + zip_system;
const std::string folder = zip_dir + "/unpacked/" + folder_name;

TEST(zip, is_named_with_the_project_version_and_holds_one_folder_of_three_files)
{
    ASSERT_NE(zip_dir, "") << "run this through CTest";
    ASSERT_TRUE(zip_system == "win64" || zip_system == "win32") << zip_system;
    std::vector<std::string> archives;
    for (const std::string& file : names_in(zip_dir)) {
        if (file.ends_with(".zip")) archives.push_back(file);
    }
    EXPECT_EQ(archives, std::vector<std::string>{folder_name + ".zip"});

    const std::vector<std::string> expected = {
        folder_name + "/LICENSE.txt", folder_name + "/README.txt", folder_name + "/yagu.exe"};
    EXPECT_EQ(files_under(zip_dir + "/unpacked"), expected);
}

std::uint32_t little_endian_32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Where the COFF file header of a Windows program starts, after the PE
// signature; the test fails unless the program has one.
std::uint32_t coff_header_of(const std::string& program)
{
    EXPECT_GE(program.size(), 0x40u);
    EXPECT_EQ(program.substr(0, 2), "MZ");
    if (program.size() < 0x40u) return 0;
    const std::uint32_t signature = little_endian_32(program, 0x3c);
    EXPECT_GE(program.size(), signature + 24u);
    EXPECT_EQ(program.substr(signature, 4), std::string("PE\0\0", 4));
    return program.size() < signature + 24u ? 0 : signature + 4;
}

TEST(zip, program_is_stripped)
{
    const std::string program = read_file(folder + "/yagu.exe");
    const std::uint32_t header = coff_header_of(program);
    ASSERT_NE(header, 0u);
    // The COFF file header: machine, number of sections, time stamp, where
    // the symbol table is, then how many symbols it has, 0 once strip has
    // removed them. The table's place may stay, for the names of sections
    // longer than eight bytes (.eh_frame), which follow it; the debugging
    // information's sections (.debug_info and the like) are gone, and so
    // are their names.
    EXPECT_EQ(little_endian_32(program, header + 12), 0u) << "symbols are left";
    EXPECT_EQ(program.find(".debug_"), std::string::npos) << "debugging information is left";
}

TEST(zip, program_is_for_the_windows_in_its_name)
{
    const std::string program = read_file(folder + "/yagu.exe");
    const std::uint32_t header = coff_header_of(program);
    ASSERT_NE(header, 0u);
    // The machine the program runs on, the header's first two bytes.
    const std::uint32_t machine = little_endian_32(program, header) & 0xffffu;
    const std::uint32_t amd64 = 0x8664;
    const std::uint32_t i386 = 0x014c;
    EXPECT_EQ(machine, zip_system == "win64" ? amd64 : i386) << std::hex << machine;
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
    EXPECT_TRUE(ends_with_a_verdict(run.out, true, "\r\n")) << last_characters(run.out);
}

// The functions a Windows program imports, each as "dll!function" with the
// DLL's name in lower case, from its import directory.
std::vector<std::string> imports_of(const std::string& program)
{
    // A field of the file, 0 beyond its end.
    const auto field = [&](std::uint64_t at) -> std::uint32_t {
        return at + 4 <= program.size() ? little_endian_32(program, at) : 0;
    };
    const auto name_at = [&](std::uint32_t at) {
        return at < program.size() ? program.substr(at, program.find('\0', at) - at) : "";
    };
    const std::uint32_t header = coff_header_of(program);
    if (header == 0) return {};
    const std::uint32_t sections = field(header + 2) & 0xffffu;
    const std::uint32_t optional = header + 20;
    const std::uint32_t section_table = optional + (field(header + 16) & 0xffffu);
    // PE32+, a 64-bit program's, has wider fields before the directories
    // and thunks of 8 bytes.
    const bool wide = (field(optional) & 0xffffu) == 0x20b;
    const std::uint32_t import_directory = field(optional + (wide ? 112 : 96) + 8);
    // Where in the file an address of the loaded program is, 0 for nowhere.
    const auto offset_of = [&](std::uint32_t address) -> std::uint32_t {
        for (std::uint32_t section = section_table; section < section_table + 40 * sections;
             section += 40) {
            const std::uint32_t start = field(section + 12);
            if (address >= start && address - start < field(section + 16))
                return address - start + field(section + 20);
        }
        return 0;
    };
    std::vector<std::string> imports;
    // One descriptor of 20 bytes for each DLL, then one of zeros.
    for (std::uint32_t dll = offset_of(import_directory); dll != 0 && field(dll + 12) != 0;
         dll += 20) {
        std::string dll_name = name_at(offset_of(field(dll + 12)));
        for (char& letter : dll_name)
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        // The names' table, or the addresses' one, which holds the same
        // before the program is loaded.
        const std::uint32_t names = field(dll) != 0 ? field(dll) : field(dll + 16);
        for (std::uint32_t thunk = offset_of(names); thunk != 0; thunk += wide ? 8 : 4) {
            const std::uint32_t low = field(thunk);
            const std::uint32_t high = wide ? field(thunk + 4) : 0;
            if (low == 0 && high == 0) break;
            // The top bit says an ordinal, which has no name.
            if ((wide ? high : low) & 0x80000000u) continue;
            // A hint of two bytes, then the name.
            imports.push_back(dll_name + "!" + name_at(offset_of(low) + 2));
        }
    }
    return imports;
}

// The time() of a 32-bit msvcrt.dll, _time32 in any, is 32 bits wide and
// fails from 2038-01-19 03:14:08 UTC on: the game's seconds come from
// _time64.
TEST(zip, program_takes_the_seconds_from_the_64_bit_clock)
{
    const std::vector<std::string> imports = imports_of(read_file(folder + "/yagu.exe"));
    const auto imported = [&](const std::string& function) {
        return std::find(imports.begin(), imports.end(), function) != imports.end();
    };
    ASSERT_TRUE(imported("kernel32.dll!WriteConsoleW")) << "the import directory is not read";
    EXPECT_TRUE(imported("msvcrt.dll!_time64"));
    EXPECT_FALSE(imported("msvcrt.dll!time"));
    EXPECT_FALSE(imported("msvcrt.dll!_time32"));
}

}  // namespace
