// The Debian package as a player gets it: its control fields, the files it
// installs, and the game from an unpacked copy played to its verdict.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game.h"
#include "support/in_process.h"
#include "support/process.h"

namespace {

// Checks a built .deb from two sides: dpkg-deb reports the archive's control fields and file list,
// while the program and manual page are examined in a tree unpacked under root. Nothing here does
// the unpacking, so package and root must come from the same build before the tests run. The last
// test starts the unpacked game once per locale setting and compares its output with the text
// table of the encoding that setting should choose.
const std::string package_dir = YAGU_PACKAGE_DIR;
const std::string package = package_dir + "/yagu.deb";
const std::string root = package_dir + "/root";

// LC_ALL overrides the other locale variables, so the output parsed below does not vary with the
// tester's language.
process_result run_dpkg_deb(const std::vector<std::string>& args)
{
    process_options options;
    options.args = args;
    options.env = {"LC_ALL=C"};
    return run_process(YAGU_DPKG_DEB, options);
}

// "Field: value" lines as dpkg-deb -f prints them.
std::map<std::string, std::string> control_fields()
{
    // Asked for several fields, dpkg-deb prefixes each with its name; asked for one, it prints the
    // bare value, which the loop below would drop.
    const process_result run =
        run_dpkg_deb({"-f", package, "Package", "Version", "Section", "Maintainer", "Depends"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    std::map<std::string, std::string> fields;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first ": ", so "Depends: libc6 (>= 2)" gives the key "Depends" and the
        // value "libc6 (>= 2)". Lines without the separator are skipped.
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

TEST(package, control_fields_name_a_game_and_its_libraries)
{
    const auto fields = control_fields();
    // A missing field makes at() throw, which gtest reports as a failure of this test.
    EXPECT_EQ(fields.at("Package"), "yagu");
    EXPECT_EQ(fields.at("Version"), YAGU_VERSION);
    EXPECT_EQ(fields.at("Section"), "games");
    EXPECT_NE(fields.at("Maintainer"), "");
    // Found by dpkg-shlibdeps from what the program links against.
    const std::string& depends = fields.at("Depends");
    EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
}

TEST(package, installs_the_program_and_the_manual_page_and_nothing_else)
{
    const process_result listing = run_dpkg_deb({"--contents", package});
    ASSERT_EQ(listing.exit_status, 0) << listing.err;
    std::vector<std::string> files;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == 'd') continue;  // directories
        // The path is the last column, so it starts after the last space. This holds while no
        // installed path contains one.
        files.push_back(line.substr(line.rfind(' ') + 1));
    }
    const std::vector<std::string> expected = {"./usr/bin/yagu", "./usr/share/man/man6/yagu.6"};
    EXPECT_EQ(files, expected) << listing.out;

    struct stat program {};
    ASSERT_EQ(stat((root + "/usr/bin/yagu").c_str(), &program), 0);
    EXPECT_TRUE(S_ISREG(program.st_mode));
    // The mask drops the file type bits: 0100755 becomes 0755.
    EXPECT_EQ(program.st_mode & 0777, 0755u);
    EXPECT_EQ(read_file(root + "/usr/share/man/man6/yagu.6"), read_file(YAGU_MAN_PAGE));
}

// The arguments of a roff request line such as .TH; std::quoted takes a
// quoted one whole, as roff does.
std::vector<std::string> request_arguments(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    words >> word;  // the request itself
    std::vector<std::string> arguments;
    // A quoted argument counts once, spaces included: .TH A 6 "1 May" yields three arguments.
    while (words >> std::quoted(word))
        arguments.push_back(word);
    return arguments;
}

TEST(package, manual_page_title_line_names_the_project_version)
{
    const std::string page = read_file(root + "/usr/share/man/man6/yagu.6");
    const std::size_t title = page.find("\n.TH ");
    ASSERT_NE(title, std::string::npos) << page.substr(0, 200);
    // title is the index of the line feed before .TH. With line feeds at 10 and 30, this takes 19
    // characters from 11, leaving out both.
    const std::string line = page.substr(title + 1, page.find('\n', title + 1) - title - 1);
    // .TH name section date source manual: the source names the version.
    const std::vector<std::string> arguments = request_arguments(line);
    // Must stop the test on a mismatch, since the indexing below relies on five arguments.
    ASSERT_EQ(arguments.size(), 5u) << line;
    EXPECT_EQ(arguments[0], "YAGU");
    EXPECT_EQ(arguments[1], "6");
    EXPECT_EQ(arguments[3], std::string("yagu ") + YAGU_VERSION) << line;
}

bool ends_with(std::string_view text, std::string_view end)
{
    // The size check comes first because the unsigned subtraction would wrap for a text shorter
    // than end.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct locale_case {
    const char* setting;
    text_encoding encoding;
};

void PrintTo(const locale_case& c, std::ostream* out)
{
    *out << c.setting;
}

class installed_game : public testing::TestWithParam<locale_case> {};

TEST_P(installed_game, plays_to_the_verdict_and_exits_0)
{
    const text_table& texts = texts_for(GetParam().encoding);
    process_options options;
    // The input has to outlast the game; running out early would end it with a notice and a
    // non-zero exit.
    options.input = random_input(2024, 20000);
    options.env = {GetParam().setting};
    // A sanitized build packages a sanitized program; keep its settings.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            options.env.push_back(std::string(name) + "=" + value);
    }

    const process_result run = run_process(root + "/usr/bin/yagu", options);

    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with(text_of(texts, text::title_frame)));
    EXPECT_EQ(count_of(run.out, text_of(texts, text::three_outs)), 18u);
    // The game seeds itself from the clock, so the winner differs between runs and each of the
    // three verdicts is accepted.
    const bool verdict = ends_with(run.out, text_of(texts, text::player_wins)) ||
                         ends_with(run.out, text_of(texts, text::computer_wins)) ||
                         ends_with(run.out, text_of(texts, text::draw));
    EXPECT_TRUE(verdict) << run.out.substr(run.out.size() > 200 ? run.out.size() - 200 : 0);
}

INSTANTIATE_TEST_SUITE_P(package, installed_game,
                         testing::Values(locale_case{"LC_ALL=C", text_encoding::cp949},
                                         locale_case{"LC_ALL=C.UTF-8", text_encoding::utf8}),
                         [](const testing::TestParamInfo<locale_case>& param) {
                             // Test names must be unique and cannot contain "=" or ".", so the
                             // encoding names the case. A second setting with the same encoding
                             // would need another scheme.
                             return param.param.encoding == text_encoding::utf8 ? "utf8" : "cp949";
                         });

}  // namespace
