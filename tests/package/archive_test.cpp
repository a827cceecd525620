// The static build's archive for any Linux as a player gets it: its name,
// the one folder inside with a user's install, the licence and the README,
// and the program in it, which is static and plays in a root that holds
// nothing but itself.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"
#include "support/in_process.h"
#include "support/played.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

namespace fs = std::filesystem;

// The static build whose archive is tested, its processor, how it links and
// the emulator that runs it here: its tests name them all.
const std::string tree = tested("YAGU_TREE");
const std::string processor = tested("YAGU_PROCESSOR");
const bool static_pie = tested("YAGU_STATIC_PIE") == "1";
const std::string archive_dir = tree + "/tests/package/archive";

// yagu-VERSION-x86_64-linux for an x86-64 machine.
std::string folder_name()
{
    return std::string("yagu-") + YAGU_VERSION + "-" + processor + "-linux";
}

// A program built for another machine runs here under an emulator, which
// must then be in the root beside it; empty for this machine's.
const std::string emulator = tested("YAGU_EMULATOR").substr(0, tested("YAGU_EMULATOR").find(' '));

const std::string folder = archive_dir + "/unpacked/" + folder_name();
const std::string program = folder + "/bin/yagu";

TEST(archive, is_named_for_the_version_and_the_processor_and_holds_one_folder)
{
    std::vector<std::string> archives;
    for (const std::string& file : names_in(archive_dir)) {
        if (file.ends_with(".tar.gz")) archives.push_back(file);
    }
    EXPECT_EQ(archives, std::vector<std::string>{folder_name() + ".tar.gz"});
    EXPECT_EQ(names_in(archive_dir + "/unpacked"), std::vector<std::string>{folder_name()});
}

// The folder holds what a user's own install puts under its prefix, the
// program and the manual pages, with LICENSE and README.md beside them.
TEST(archive, holds_a_users_install_with_the_licence_and_the_readme)
{
    const std::string prefix = archive_dir + "/plain-install";
    fs::remove_all(prefix);
    const process_result install =
        run_tool(YAGU_CMAKE, {"--install", tree, "--prefix", prefix, "--strip"});
    ASSERT_EQ(install.exit_status, 0) << install.out << install.err;
    std::vector<std::string> expected = files_under(prefix);
    ASSERT_NE(std::find(expected.begin(), expected.end(), "bin/yagu"), expected.end());
    ASSERT_NE(std::find(expected.begin(), expected.end(), "share/man/man6/yagu.6"), expected.end());
    for (const std::string& file : expected)
        EXPECT_EQ(read_file(folder + "/" + file), read_file(prefix + "/" + file)) << file;
    expected.insert(expected.end(), {"LICENSE", "README.md"});
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(files_under(folder), expected);
    EXPECT_EQ(read_file(folder + "/LICENSE"), read_file(YAGU_LICENSE));
    EXPECT_EQ(read_file(folder + "/README.md"), read_file(YAGU_README));
    struct stat status {};
    ASSERT_EQ(stat(program.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
}

TEST(archive, program_is_static_and_stripped)
{
    const process_result kind = run_tool(YAGU_FILE, {"-b", program});
    ASSERT_EQ(kind.exit_status, 0) << kind.err;
    // static-pie where the C library has it, plainly static where not.
    const char* linked = static_pie ? ", static-pie linked, " : ", statically linked, ";
    EXPECT_NE(kind.out.find(linked), std::string::npos) << kind.out;
    EXPECT_TRUE(kind.out.ends_with(", stripped\n")) << kind.out;
}

// The program alone in a root of its own: no loader, no C library, no
// locale or conversion files, no /dev or /proc. It still reads the clock,
// so its seed is one of the seconds around the run.
struct root_case {
    const char* name;
    const char* locale;
    text_encoding encoding;
    std::string input;
    bool full_disk;  // standard output is /dev/full, opened outside the root
    int exit_status;
    std::string err;
};

void PrintTo(const root_case& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<root_case> root_cases()
{
    const std::string game = random_input(2024, 3000);
    return {
        {"utf8_game", "LANG=C.UTF-8", text_encoding::utf8, game, false, exit_finished, ""},
        {"cp949_game", "LANG=C", text_encoding::cp949, game, false, exit_finished, ""},
        {"cp949_input_ends", "LANG=C", text_encoding::cp949, "1 2 3\n4", false, exit_unfinished,
         to_cp949(input_ended_notice)},
        // The reason comes from the C library built into the program.
        {"utf8_full_disk", "LANG=C.UTF-8", text_encoding::utf8, game, true, exit_unfinished,
         std::string(output_failed_notice) + "No space left on device \n"},
    };
}

class program_alone_in_a_root : public testing::TestWithParam<root_case> {};

TEST_P(program_alone_in_a_root, plays_as_in_process)
{
    if (geteuid() != 0) GTEST_SKIP() << "chroot needs root";
    const root_case& c = GetParam();
    const std::string root = archive_dir + "/root-" + c.name;
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy_file(program, root + "/yagu");
    ASSERT_EQ(names_in(root), std::vector<std::string>{"yagu"});

    process_options options;
    options.input = c.input;
    options.args = {root, "/yagu"};
    if (!emulator.empty()) {
        fs::copy_file(emulator, root + "/emulator");
        options.args = {root, "/emulator", "/yagu"};
    }
    options.env = {c.locale};
    if (c.full_disk) options.stdout_path = "/dev/full";
    const process_result run = run_process(YAGU_CHROOT, options);

    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.err;
    EXPECT_EQ(run.err, c.err);
    if (c.full_disk) return;
    EXPECT_TRUE(plays_like_in_process(run, c.input, c.encoding));
    if (c.exit_status == exit_finished) {
        EXPECT_TRUE(ends_with_a_verdict(run.out, c.encoding == text_encoding::cp949));
    }
}

INSTANTIATE_TEST_SUITE_P(archive, program_alone_in_a_root, testing::ValuesIn(root_cases()),
                         [](const testing::TestParamInfo<root_case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
