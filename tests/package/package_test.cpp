// The Debian package as a player and a packager get it: its control fields,
// the files it installs and what lintian says of it, and the game from an
// unpacked copy played to its verdict.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/in_process.h"
#include "support/played.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

// The build whose package is tested: this driver's own, or the one its
// tests name.
const std::string tree = tested("YAGU_TREE", YAGU_BUILD_DIR);
const bool hardened = tested("YAGU_HARDENED", YAGU_HARDENED ? "1" : "0") == "1";
const std::string package_dir = tree + "/tests/package/deb";
const std::string package = package_dir + "/yagu.deb";
const std::string root = package_dir + "/root";

process_result run_dpkg_deb(const std::vector<std::string>& args)
{
    return run_tool(YAGU_DPKG_DEB, args);
}

// "Field: value" lines as dpkg-deb -f prints them.
std::map<std::string, std::string> control_fields()
{
    const process_result run =
        run_dpkg_deb({"-f", package, "Package", "Version", "Section", "Maintainer", "Depends"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    std::map<std::string, std::string> fields;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

TEST(package, control_fields_name_a_game_and_its_libraries)
{
    const auto fields = control_fields();
    EXPECT_EQ(fields.at("Package"), "yagu");
    EXPECT_EQ(fields.at("Version"), YAGU_VERSION);
    EXPECT_EQ(fields.at("Section"), "games");
    EXPECT_NE(fields.at("Maintainer"), "");
    // Found by dpkg-shlibdeps from what the program links against, with the
    // version of the symbols it uses.
    const std::string& depends = fields.at("Depends");
    EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A version such as 2.34 as its numbers, so that 2.34 comes after 2.4.
std::vector<int> version_numbers(const std::string& version)
{
    std::vector<int> numbers;
    std::istringstream parts(version);
    for (std::string part; std::getline(parts, part, '.');)
        numbers.push_back(std::stoi(part));
    return numbers;
}

// The newest of the versions, such as GLIBC_2.34, that the program asks of
// one library's symbols, as readelf names them; "" when it asks none.
std::string newest_symbol_version(const std::string& readelf_output, const std::string& library)
{
    const std::regex named(library + R"(_([0-9]+(\.[0-9]+)*))");
    std::string newest;
    for (std::sregex_iterator found(readelf_output.begin(), readelf_output.end(), named), end;
         found != end; ++found) {
        const std::string version = (*found)[1];
        if (newest.empty() || version_numbers(version) > version_numbers(newest)) newest = version;
    }
    return newest;
}

// A player's apt installs what the program needs, at a version that has
// every symbol it asks for: glibc always, and GCC's runtime wherever the
// program links it (32-bit ARM's division and unwinding).
TEST(package, depends_on_the_newest_library_versions_the_program_asks_for)
{
    const process_result elf =
        run_tool(YAGU_READELF, {"--dynamic", "--version-info", root + "/usr/games/yagu"});
    ASSERT_EQ(elf.exit_status, 0) << elf.err;
    const std::string depends = control_fields().at("Depends");
    const std::string glibc = newest_symbol_version(elf.out, "GLIBC");
    ASSERT_NE(glibc, "") << elf.out;
    EXPECT_NE(depends.find("libc6 (>= " + glibc + ")"), std::string::npos) << depends;
    const bool links_gcc_runtime = elf.out.find("[libgcc_s.so.1]") != std::string::npos;
    EXPECT_EQ(depends.find("libgcc-s1") != std::string::npos, links_gcc_runtime) << depends;
}

// A file as Debian compresses it, with gzip -9n: no file name and no time
// stamp in the header, and the flag of the best compression. Returns the
// text inside.
std::string gunzip_9n(const std::string& path)
{
    const std::string bytes = read_file(path);
    EXPECT_GE(bytes.size(), 10u) << path;
    if (bytes.size() < 10) return "";
    EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08") << path << " is not gzip's deflate";
    EXPECT_EQ(bytes[3] & 0x08, 0) << path << " keeps a file name";
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << path << " keeps a time stamp";
    EXPECT_EQ(bytes[8], '\x02') << path << " is not compressed with -9";
    const process_result run = run_tool(YAGU_GZIP, {"-dc", path});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    return run.out;
}

// The manual pages, English and Korean: where the build makes each, and
// where a plain install and the package put it.
struct manual_page {
    std::string built;
    std::string installed;
    std::string packaged;
};
const manual_page manual_pages[] = {
    {"yagu.6", "share/man/man6/yagu.6", "usr/share/man/man6/yagu.6.gz"},
    {"ko/yagu.6", "share/man/ko/man6/yagu.6", "usr/share/man/ko/man6/yagu.6.gz"}};

std::string built_page(const manual_page& page)
{
    return read_file(tree + "/man/" + page.built);
}

const std::string doc_dir = root + "/usr/share/doc/yagu";

TEST(package, installs_a_game_its_manual_pages_copyright_changelog_and_overrides_and_nothing_else)
{
    const process_result listing = run_dpkg_deb({"--contents", package});
    ASSERT_EQ(listing.exit_status, 0) << listing.err;
    std::vector<std::string> files;
    for (const std::string& line : lines_of(listing.out)) {
        if (line.empty() || line[0] == 'd') continue;  // directories
        files.push_back(line.substr(line.rfind(' ') + 1));
    }
    std::sort(files.begin(), files.end());
    const std::vector<std::string> expected = {"./usr/games/yagu",
                                               "./usr/share/doc/yagu/changelog.gz",
                                               "./usr/share/doc/yagu/copyright",
                                               "./usr/share/lintian/overrides/yagu",
                                               "./usr/share/man/ko/man6/yagu.6.gz",
                                               "./usr/share/man/man6/yagu.6.gz"};
    EXPECT_EQ(files, expected) << listing.out;

    struct stat program {};
    ASSERT_EQ(stat((root + "/usr/games/yagu").c_str(), &program), 0);
    EXPECT_TRUE(S_ISREG(program.st_mode));
    EXPECT_EQ(program.st_mode & 0777, 0755u);
    const process_result kind = run_tool(YAGU_FILE, {"-b", root + "/usr/games/yagu"});
    EXPECT_TRUE(kind.out.ends_with(", stripped\n")) << kind.out;

    for (const manual_page& page : manual_pages)
        EXPECT_EQ(gunzip_9n(root + "/" + page.packaged), built_page(page)) << page.packaged;
}

// A user's own install, as the README gives it, is no Debian package: the
// program stays in bin/ under the prefix, next to the plain manual pages.
TEST(plain_install, puts_the_program_in_bin_and_the_manual_pages_under_the_prefix)
{
    const std::string prefix = package_dir + "/plain-install";
    std::filesystem::remove_all(prefix);
    const process_result install =
        run_tool(YAGU_CMAKE, {"--install", tree, "--prefix", prefix, "--strip"});
    ASSERT_EQ(install.exit_status, 0) << install.out << install.err;

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(prefix));
    }
    std::sort(files.begin(), files.end());
    const std::vector<std::string> expected = {"bin/yagu", "share/man/ko/man6/yagu.6",
                                               "share/man/man6/yagu.6"};
    EXPECT_EQ(files, expected);
    const process_result kind = run_tool(YAGU_FILE, {"-b", prefix + "/bin/yagu"});
    EXPECT_TRUE(kind.out.ends_with(", stripped\n")) << kind.out;
    for (const manual_page& page : manual_pages)
        EXPECT_EQ(read_file(prefix + "/" + page.installed), built_page(page)) << page.installed;
}

// The paragraphs of a file in Debian's control format: field names and
// values, the continuation lines of a value on lines of their own, without
// their leading space.
using paragraph = std::map<std::string, std::string>;

std::vector<paragraph> paragraphs_of(const std::string& text)
{
    std::vector<paragraph> paragraphs;
    bool in_paragraph = false;
    std::string* value = nullptr;  // the field that continuation lines go to
    for (const std::string& line : lines_of(text)) {
        if (line.empty()) {
            in_paragraph = false;
            value = nullptr;
            continue;
        }
        if (!in_paragraph) paragraphs.emplace_back();
        in_paragraph = true;
        if (line[0] == ' ') {
            if (value == nullptr) {
                ADD_FAILURE() << "a continuation line starts a paragraph: " << line;
            } else {
                *value += "\n" + line.substr(1);
            }
            continue;
        }
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) {
            ADD_FAILURE() << "not a field: " << line;
            continue;
        }
        value = &paragraphs.back()[line.substr(0, colon)];
        *value = line.substr(colon + 2);
    }
    return paragraphs;
}

TEST(package, copyright_file_holds_the_licence_in_debian_format)
{
    // LICENSE: a title, the copyright line, then the licence text.
    const std::string licence = read_file(YAGU_LICENSE);
    const std::regex licence_parts("^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n([\\s\\S]+)$");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(licence, parts, licence_parts)) << licence;
    std::string licence_text = parts[2];
    while (licence_text.ends_with('\n'))
        licence_text.pop_back();

    const std::vector<paragraph> copyright = paragraphs_of(read_file(doc_dir + "/copyright"));
    ASSERT_EQ(copyright.size(), 2u);
    EXPECT_EQ(copyright[0].at("Format"),
              "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(copyright[0].at("Upstream-Name"), "yagu");
    EXPECT_EQ(copyright[1].at("Files"), "*");
    EXPECT_EQ(copyright[1].at("Copyright"), parts[1].str());
    // Debian's name of the MIT licence, then its text, an empty line
    // written as a lone full stop.
    std::string licence_field = copyright[1].at("License");
    licence_field = std::regex_replace(licence_field, std::regex("\n\\.(?=\n|$)"), "\n");
    EXPECT_EQ(licence_field, "Expat\n" + licence_text);
}

// The arguments of a roff request line such as .TH; std::quoted takes a
// quoted one whole, as roff does.
std::vector<std::string> request_arguments(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    words >> word;  // the request itself
    std::vector<std::string> arguments;
    while (words >> std::quoted(word))
        arguments.push_back(word);
    return arguments;
}

TEST(package, manual_pages_title_lines_name_the_project_version)
{
    for (const manual_page& packaged : manual_pages) {
        SCOPED_TRACE(packaged.packaged);
        const std::string page = gunzip_9n(root + "/" + packaged.packaged);
        const std::size_t title = page.find("\n.TH ");
        ASSERT_NE(title, std::string::npos) << page.substr(0, 200);
        const std::string line = page.substr(title + 1, page.find('\n', title + 1) - title - 1);
        // .TH name section date source manual: the source names the version.
        const std::vector<std::string> arguments = request_arguments(line);
        ASSERT_EQ(arguments.size(), 5u) << line;
        EXPECT_EQ(arguments[0], "YAGU");
        EXPECT_EQ(arguments[1], "6");
        EXPECT_EQ(arguments[3], std::string("yagu ") + YAGU_VERSION) << line;
    }
}

// The day of the week of a date written as Debian's changelog writes it,
// "Fri, 18 Dec 2026", from the calendar: "Fri" for that one.
std::string weekday_of(const std::string& date)
{
    using namespace std::chrono;
    const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto month_name = std::find(std::begin(month_names), std::end(month_names),
                                      std::string_view(date).substr(8, 3));
    const year_month_day day_of{
        year{std::stoi(date.substr(12, 4))},
        month{static_cast<unsigned>(month_name - std::begin(month_names) + 1)},
        day{static_cast<unsigned>(std::stoi(date.substr(5, 2)))}};
    const char* const day_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return day_names[weekday{sys_days{day_of}}.c_encoding()];
}

// An entry of NEWS: its heading "yagu VERSION (Day, DD Mon YYYY)", then the
// lines of its changes.
struct news_entry {
    std::string version;
    std::string date;
    std::vector<std::string> changes;
};

std::vector<news_entry> news_entries(const std::string& news)
{
    const std::regex heading(
        R"(yagu (\S+) \(((?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), (?:0[1-9]|[12]\d|3[01]) )"
        R"((?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4})\))");
    std::vector<news_entry> entries;
    for (const std::string& line : lines_of(news)) {
        std::smatch match;
        if (std::regex_match(line, match, heading)) {
            entries.push_back({match[1], match[2], {}});
        } else if (entries.empty()) {
            ADD_FAILURE() << "NEWS starts without a heading: " << line;
        } else if (!line.empty() || !entries.back().changes.empty()) {
            entries.back().changes.push_back(line);
        }
    }
    for (news_entry& entry : entries) {
        while (!entry.changes.empty() && entry.changes.back().empty())
            entry.changes.pop_back();
    }
    return entries;
}

TEST(package, changelog_is_news_in_debian_format_signed_by_the_maintainer)
{
    const std::vector<news_entry> entries = news_entries(read_file(YAGU_NEWS));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().version, YAGU_VERSION) << "the latest entry of NEWS";

    const std::string maintainer = control_fields().at("Maintainer");
    std::string expected;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (!expected.empty()) expected += "\n";
        expected += "yagu (" + entry->version + ") unstable; urgency=medium\n\n";
        for (const std::string& line : entry->changes)
            expected += line + "\n";
        // Signed at midnight, and a minute later for each older entry of
        // the same day, so that every entry is newer than the one before.
        const auto older_that_day = std::count_if(
            entry + 1, entries.end(), [&](const news_entry& e) { return e.date == entry->date; });
        char time[16];
        std::snprintf(time, sizeof time, " 00:%02d:00", static_cast<int>(older_that_day));
        expected += "\n -- " + maintainer + "  " + entry->date + time + " +0000\n";
        const news_entry& e = *entry;
        EXPECT_EQ(e.date.substr(0, 3), weekday_of(e.date)) << "NEWS: yagu " << e.version;
    }
    EXPECT_EQ(gunzip_9n(doc_dir + "/changelog.gz"), expected);
}

// lintian, Debian's package checker, finds no error and no warning but for
// the placeholder address of the maintainer, which a packager replaces with
// a real one: in the Maintainer field and in the changelog's trailer. Of its
// informational notes, none about hardening (an optimised program is built
// as Debian builds its own; a Debug one, the sanitizers' among them, is not)
// and none about an override that silences nothing.
TEST(package, lintian_finds_no_error_warning_or_want_of_hardening_but_the_maintainer_address)
{
    const std::string lintian = YAGU_LINTIAN;
    if (lintian.empty()) GTEST_SKIP() << "lintian is not installed";
    const std::string maintainer = control_fields().at("Maintainer");
    const std::size_t open = maintainer.find('<');
    ASSERT_NE(open, std::string::npos) << maintainer;
    const std::string address = maintainer.substr(open + 1, maintainer.find('>') - open - 1);

    process_options options;
    // Its own settings only, not those of whoever runs the test.
    options.args = {"--no-cfg", "--display-info", "--fail-on", "none", package};
    const char* path = std::getenv("PATH");
    options.env = {"LC_ALL=C.UTF-8", std::string("PATH=") + (path == nullptr ? "" : path)};
    options.limit = std::chrono::seconds{600};
    const process_result run = run_process(lintian, options);
    ASSERT_FALSE(run.timed_out);
    ASSERT_EQ(run.exit_status, 0) << run.err;

    // "E: yagu: tag details" for an error, "W:" for a warning, "I:" for a
    // note.
    const std::regex finding(R"(([EWI]): yagu: (\S+) ?(.*))");
    std::vector<std::string> unexpected;
    for (const std::string& line : lines_of(run.out)) {
        std::smatch match;
        if (!std::regex_match(line, match, finding)) continue;
        const std::string tag = match[2];
        if (match[1] == "I") {
            if (hardened && (tag.starts_with("hardening-") || tag == "unused-override"))
                unexpected.push_back(line);
            continue;
        }
        const bool about_the_address =
            (tag == "bogus-mail-host" || tag == "bogus-mail-host-in-debian-changelog") &&
            match[3].str().find(address) != std::string::npos;
        if (!about_the_address) unexpected.push_back(line);
    }
    EXPECT_EQ(unexpected, std::vector<std::string>{}) << run.out;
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
    const bool cp949 = GetParam().encoding == text_encoding::cp949;
    process_options options;
    options.input = random_input(2024, 20000);
    options.env = {GetParam().setting};
    // A sanitized build packages a sanitized program; keep its settings.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            options.env.push_back(std::string(name) + "=" + value);
    }

    const process_result run = run_process(root + "/usr/games/yagu", options);

    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, exit_finished);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with(title_frame_line));
    EXPECT_EQ(count_of(run.out, shown_as(three_outs_line, cp949)), 18u);
    EXPECT_TRUE(ends_with_a_verdict(run.out, cp949)) << last_characters(run.out);
}

INSTANTIATE_TEST_SUITE_P(package, installed_game,
                         testing::Values(locale_case{"LC_ALL=C", text_encoding::cp949},
                                         locale_case{"LC_ALL=C.UTF-8", text_encoding::utf8}),
                         [](const testing::TestParamInfo<locale_case>& param) {
                             return param.param.encoding == text_encoding::utf8 ? "utf8" : "cp949";
                         });

// A 32-bit machine's glibc has two of each function of time_t: the one of
// old, whose 32-bit seconds run out at 2038-01-19 03:14:07 UTC (time() then
// fails), and its 64-bit twin (glibc 2.34 and later). A program built for
// the 64-bit time_t imports the twins alone; a 64-bit machine has one of each.
TEST(package, a_32_bit_program_takes_the_seconds_from_the_64_bit_clock)
{
    const std::string program = root + "/usr/games/yagu";
    const process_result kind = run_tool(YAGU_FILE, {"-b", program});
    ASSERT_EQ(kind.exit_status, 0) << kind.err;
    if (!kind.out.starts_with("ELF 32-bit ")) GTEST_SKIP() << "a 64-bit program: " << kind.out;

    // "   5: 00000000     0 FUNC    GLOBAL DEFAULT  UND __time64@GLIBC_2.34 (5)"
    const process_result symbols = run_tool(YAGU_READELF, {"--dyn-syms", "--wide", program});
    ASSERT_EQ(symbols.exit_status, 0) << symbols.err;
    const std::regex import(R"(\sUND ([^@\s]+)@GLIBC_)");
    std::vector<std::string> imports;
    for (const std::string& line : lines_of(symbols.out)) {
        std::smatch match;
        if (std::regex_search(line, match, import)) imports.push_back(match[1]);
    }
    const std::vector<std::string> ending_in_2038 = {
        "time",   "clock_gettime", "gettimeofday", "difftime",    "mktime", "timegm",
        "gmtime", "gmtime_r",      "localtime",    "localtime_r", "ctime",  "nanosleep",
        "ppoll",  "select",        "stat",         "fstat",       "lstat",  "utime"};
    for (const std::string& name : ending_in_2038) {
        EXPECT_EQ(std::find(imports.begin(), imports.end(), name), imports.end())
            << name << " ends in 2038:\n"
            << symbols.out;
    }
    EXPECT_NE(std::find(imports.begin(), imports.end(), "__time64"), imports.end()) << symbols.out;
}

}  // namespace
