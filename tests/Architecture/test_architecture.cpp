/*
 * Plants small source trees in temporary folders and feeds them, or bare code snippets, to the
 * checkers in arch, then compares the findings with expected text. The tree tests start from one
 * clean tree that must give no findings, add or change a file, and expect exactly the findings
 * this causes, so a checker that reports too much fails as surely as one that misses something.
 * Findings are compared in their printed form, which pins path, line number, wording and order at
 * once. The last test runs both checks on the repository itself, so its result depends on the
 * state of the real sources and not on planted ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include "SourceDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Architecture/SourceRules.h"

namespace {

namespace fs = std::filesystem;
using arch::Finding;

// Turns findings into their printed form, in the order the checker gave them. Comparing these
// strings checks file, line and message together, and a failed comparison shows readable lines.
std::vector<std::string> Lines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& f : findings) lines.push_back(f.ToString());
  return lines;
}

// Joins the printed findings into one text with a newline after each. No findings give "", so
// comparing with "" asserts a clean result and a failure prints the whole list.
std::string Listing(const std::vector<Finding>& findings) {
  std::string text;
  for (const std::string& line : Lines(findings)) text += line + "\n";
  return text;
}

// A small source tree in its own temporary folder, gone with the test.
class SourceTree {
 public:
  SourceTree() {
    // Counts the trees made by this process. Together with the process id it keeps folder names
    // apart, for example architecture-4711-1 and then architecture-4711-2, so test programs
    // running side by side do not write into each other's trees.
    static int count = 0;
    root_ = fs::temp_directory_path() /
            ("architecture-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    // Process ids are reused, so a run that was killed may have left a folder of this name. Old
    // files in it would add findings of their own, hence the tree starts from an empty folder.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~SourceTree() {
    // The overload taking an error code reports a failed removal there instead of throwing. An
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Each tree owns its folder on disk. A copy would hold the same path, and whichever object died
  // first would delete the files under the other.
  SourceTree(const SourceTree&) = delete;
  SourceTree& operator=(const SourceTree&) = delete;

  void Write(const std::string& file, const std::string& text) const {
    // An output stream creates the file but not its folders, so a nested path such as
    // game/Grid/Deep/Store.cpp needs its parents made first. Folders that already exist are left
    // as they are.
    fs::create_directories((root_ / file).parent_path());
    // Opening the file this way drops its old content, which is how a test replaces a file of the
    // clean tree. The unnamed stream is closed at the end of the statement, so the text is on disk
    // before a checker reads it.
    std::ofstream(root_ / file, std::ios::binary) << text;
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// Three floors and a listed folder that does not exist (Scenes); every
// include in it is allowed, and the upward ones sit in comments, strings
// and a raw string where the compiler never sees them.
void WriteCleanTree(const SourceTree& tree) {
  // The floors from the ground up are Common, Grid, BuildMode and Scenes. The comment line, the
  // blank line and the remark after Grid must not count as folder names, or the clean tree would
  // give findings.
  tree.Write("game/Layers.txt",
             "# ground floor first\n"
             "Common\n"
             "\n"
             "Grid   # the cells\n"
             "BuildMode\n"
             "Scenes\n");
  tree.Write("engine/core/Clock.h", "#pragma once\n#include <cstdint>\n#include \"engine/core/Time.h\"\n");
  tree.Write("engine/core/Time.h", "#pragma once\n");
  tree.Write("kit/Data/Store.h", "#pragma once\n#include \"engine/core/Clock.h\"\n");
  tree.Write("tests/Helper.h", "#pragma once\n");
  tree.Write("game/Common/Math.h",
             "#pragma once\n#include <vector>\n#include \"engine/core/Clock.h\"\n#include \"game/Common/Units.h\"\n");
  tree.Write("game/Common/Units.h", "#pragma once\n");
  // Grid stands above the ground floor, so it may use kit/ as well as the floor below it. The same
  // kit/ include in Common is a finding, as one of the planted cases shows.
  tree.Write("game/Grid/Cell.h", "#pragma once\n#include \"game/Common/Math.h\"\n#include \"kit/Data/Store.h\"\n");
  // The last line of the block comment and the middle line of the raw string both begin with a
  // plain #include. A scan that looked at each line alone, without carrying the open comment or
  // literal over the newline, would report them as upward includes.
  tree.Write("game/Grid/Cell.cpp",
             "#include \"Cell.h\"\n"
             "// #include \"game/BuildMode/Sensor.h\"\n"
             "/* #include \"game/BuildMode/Sensor.h\"\n"
             "#include \"game/BuildMode/Sensor.h\" */\n"
             "constexpr const char* kHelp = R\"(\n"
             "#include \"game/BuildMode/Sensor.h\"\n"
             ")\";\n");
  // Covers an include in angle brackets that names a file of the tree. It points down to engine/
  // and is allowed, while a planted case uses the same form to point upward.
  tree.Write("game/BuildMode/Sensor.h", "#pragma once\n#include \"game/Grid/Cell.h\"\n#include <engine/core/Clock.h>\n");
  // A nested folder belongs to the floor of its top folder under game/. From game/BuildMode/Tools
  // the path ../Sensor.h leads to game/BuildMode/Sensor.h, which is the same floor and therefore
  // allowed.
  tree.Write("game/BuildMode/Tools/Brush.h", "#pragma once\n#include \"../Sensor.h\"\n#include \"game/Common/Math.h\"\n");
}

// The baseline for the tests that build on this tree: if it gave a finding by itself, their exact
// comparisons would fail too. Extend the tree only with files that both rules accept.
TEST(ArchitectureTest, CleanTreePasses) {
  SourceTree tree;
  WriteCleanTree(tree);
  EXPECT_EQ(Listing(arch::CheckLayering(tree.Root())), "");
  EXPECT_EQ(Listing(arch::CheckStaticState(tree.Root())), "");
}

// One planted file and the single finding it must cause. The path is relative to the tree's root,
// and the finding is the full printed line, with no line number when it concerns a whole folder or
// file.
struct PlantedFile {
  const char* file;
  const char* text;
  const char* finding;
};

class LayeringTest : public testing::TestWithParam<PlantedFile> {};

// Each case adds (or overwrites) one file of the clean tree and must give
// exactly its one finding.
TEST_P(LayeringTest, PlantedFileGivesItsFinding) {
  SourceTree tree;
  WriteCleanTree(tree);
  // Must come after the clean tree is written, since many cases reuse one of its paths and would
  // otherwise be overwritten by the clean version.
  tree.Write(GetParam().file, GetParam().text);
  // Compares the whole list, so a second finding fails the case just like a missing one.
  EXPECT_EQ(Lines(arch::CheckLayering(tree.Root())), std::vector<std::string>{GetParam().finding});
}

// A finding adds the written path after "as" when it differs from the resolved one: from
// game/Grid, Deep/../../BuildMode/Sensor.h comes out as game/BuildMode/Sensor.h, although no Deep
// folder exists there. Panel.h in the unlisted Hub gives only the folder finding, because a folder
// without a floor has nothing to compare its include with. In the Layers.txt case the first Grid
// entry must keep its place. If the second one counted, Grid would stand above BuildMode and
// Sensor.h's include of Cell.h would become an extra finding.
INSTANTIATE_TEST_SUITE_P(
    ArchitectureTest, LayeringTest,
    testing::Values(
        PlantedFile{"game/Grid/Cell.cpp", "#include \"Cell.h\"\n#include \"game/BuildMode/Sensor.h\"\n",
                    "game/Grid/Cell.cpp:2: includes game/BuildMode/Sensor.h (BuildMode is above Grid)"},
        PlantedFile{"game/Grid/Deep/Inner/Part.h", "#pragma once\n\n  #  include <game/BuildMode/Sensor.h>\n",
                    "game/Grid/Deep/Inner/Part.h:3: includes game/BuildMode/Sensor.h (BuildMode is above Grid)"},
        PlantedFile{"game/Grid/Cell.cpp", "#include \"../BuildMode/Sensor.h\"\n",
                    "game/Grid/Cell.cpp:1: includes game/BuildMode/Sensor.h as \"../BuildMode/Sensor.h\" "
                    "(BuildMode is above Grid)"},
        // Found beside the including file first, as the compiler looks, though it starts with no dot.
        PlantedFile{"game/Grid/Cell.cpp", "#include \"Deep/../../BuildMode/Sensor.h\"\n",
                    "game/Grid/Cell.cpp:1: includes game/BuildMode/Sensor.h as \"Deep/../../BuildMode/Sensor.h\" "
                    "(BuildMode is above Grid)"},
        // Named from the root but the file is not there (yet): still an upward include.
        PlantedFile{"game/Grid/Cell.h", "#pragma once\n#include \"game/BuildMode/Planned.h\"\n",
                    "game/Grid/Cell.h:2: includes game/BuildMode/Planned.h (BuildMode is above Grid)"},
        PlantedFile{"game/Common/Math.h", "#pragma once\n#include \"game/Grid/Cell.h\"\n",
                    "game/Common/Math.h:2: includes game/Grid/Cell.h (Grid is above Common)"},
        PlantedFile{"game/Common/Math.h", "#pragma once\n#include \"kit/Data/Store.h\"\n",
                    "game/Common/Math.h:2: includes kit/Data/Store.h "
                    "(Common is the ground floor: it may include only engine/)"},
        PlantedFile{"game/Grid/Cell.h", "#pragma once\n#include \"tests/Helper.h\"\n",
                    "game/Grid/Cell.h:2: includes tests/Helper.h (game/ may include only game/, engine/ and kit/)"},
        PlantedFile{"engine/core/Clock.h", "#pragma once\n#include \"game/Common/Math.h\"\n",
                    "engine/core/Clock.h:2: includes game/Common/Math.h (engine/ may not include game/)"},
        PlantedFile{"engine/core/Time.h", "#pragma once\n#include \"kit/Data/Store.h\"\n",
                    "engine/core/Time.h:2: includes kit/Data/Store.h (engine/ may not include kit/)"},
        PlantedFile{"kit/Data/Store.h", "#pragma once\n#include \"game/Common/Math.h\"\n",
                    "kit/Data/Store.h:2: includes game/Common/Math.h (kit/ may not include game/)"},
        PlantedFile{"game/Hub/Panel.h", "#pragma once\n#include \"game/BuildMode/Sensor.h\"\n",
                    "game/Hub: folder is not listed in game/Layers.txt"},
        PlantedFile{"game/Loose.h", "#pragma once\n", "game/Loose.h: source file outside every floor's folder"},
        PlantedFile{"game/Layers.txt", "Common\nGrid\nBuildMode\nGrid\nScenes\n",
                    "game/Layers.txt:4: 'Grid' is listed twice"}));

// Without an order no include can be judged, so only the folders and the missing file are
// reported. The findings are expected sorted by path, and Scenes is absent because it was only a
// name in the list and never a folder.
TEST(ArchitectureTest, MissingLayersFileLeavesEveryFolderUnlisted) {
  SourceTree tree;
  WriteCleanTree(tree);
  fs::remove(tree.Root() / "game/Layers.txt");
  EXPECT_EQ(Lines(arch::CheckLayering(tree.Root())),
            (std::vector<std::string>{"game/BuildMode: folder is not listed in game/Layers.txt",
                                      "game/Common: folder is not listed in game/Layers.txt",
                                      "game/Grid: folder is not listed in game/Layers.txt",
                                      "game/Layers.txt: missing: it gives the order of game/'s folders"}));
}

struct StaticCase {
  const char* snippet;
  const char* flagged;  // the names the findings give, space-separated; "" when the snippet is allowed
};

class StaticStateTest : public testing::TestWithParam<StaticCase> {};

// Hands each snippet straight to the per-file rule, with no tree on disk. The path passed in only
// labels the findings.
TEST_P(StaticStateTest, FlagsOnlyMutableStaticStorage) {
  std::string names;
  for (const Finding& f : arch::FindStaticState("game/Grid/Cell.cpp", GetParam().snippet)) {
    const std::string prefix = "static state '";
    const std::string suffix = "' outside game/Common/ProcessWide.h";
    // Has to hold before the name is cut out below: with other wording the length calculation
    // could wrap around or cut the wrong part. A mismatch ends this case at once and prints the
    // finding.
    ASSERT_TRUE(f.message.starts_with(prefix) && f.message.ends_with(suffix)) << f.ToString();
    // Keeps what stands between the quotes and joins the names with spaces, so "int x = 1, y = 2;"
    // yields "x y". The brackets around the choice are needed because + binds tighter than ?:.
    names += (names.empty() ? "" : " ") + f.message.substr(prefix.size(), f.message.size() - prefix.size() - suffix.size());
  }
  // The order of the names counts as well as the names: declarators must be reported from left to
  // right, and each once.
  EXPECT_EQ(names, GetParam().flagged) << GetParam().snippet;
}

// What matters is whether the variable itself can change, judged for each declarator: in const
// char* first = "a", * const second = "b", *third the leading const covers only the characters, so
// first and third are flagged and second is not. A const inside template arguments does not help
// either, so std::vector<const char*> is flagged and const std::vector<char*> is allowed. With
// round brackets the arguments decide: gFoo(1) is a variable, while make(Bar) is read as a
// function. A lambda held by auto is allowed, but a mutable static inside its body is flagged.
INSTANTIATE_TEST_SUITE_P(
    ArchitectureTest, StaticStateTest,
    testing::Values(
        // Namespace scope: with and without `static`, named and anonymous namespaces.
        StaticCase{"static int counter;", "counter"},
        StaticCase{"int total;", "total"},
        StaticCase{"namespace { int hits = 0; }", "hits"},
        StaticCase{"namespace game::grid { std::vector<int> cache; }", "cache"},
        StaticCase{"inline std::map<int, std::string> gNames;", "gNames"},
        StaticCase{"extern int sharedCount;", "sharedCount"},
        StaticCase{"constinit int early = 3;", "early"},
        StaticCase{"static std::atomic<int> ticks{0};", "ticks"},
        StaticCase{"int x = 1, y = 2;", "x y"},
        StaticCase{"SearchGrid open, *worker, &queen = Shared(), sized[4], built{1}, made(2);",
                   "open worker queen sized built made"},
        StaticCase{"const char* first = \"a\", * const second = \"b\", *third;", "first third"},
        StaticCase{"const int kA = 1, kB = 2; int const kC = 3, kD = 4;", ""},
        StaticCase{"auto pair = std::pair<int, int>{1, 2}, other = Make<A, B>(3);", "pair other"},
        StaticCase{"struct S { inline static int wA = 0, wB = 0; };", "wA wB"},
        StaticCase{"std::function<void()> onDone;", "onDone"},
        StaticCase{"std::function<void(int, float)> onHit = nullptr;", "onHit"},
        StaticCase{"Foo gFoo{1};", "gFoo"},
        StaticCase{"Foo gFoo(1);", "gFoo"},
        StaticCase{"static Foo gFoo(Bar{2}, \"three\");", "gFoo"},
        StaticCase{"Foo gFoo(*source);", "gFoo"},
        StaticCase{"Foo gFoo(std::move(source));", "gFoo"},
        StaticCase{"struct { int a; } gAnon;", "gAnon"},
        StaticCase{"struct Named { int a; } gNamed = {1};", "gNamed"},
        StaticCase{"static void (*handler)(int) = nullptr;", "handler"},
        StaticCase{"static Foo& shared = MakeShared();", "shared"},
        StaticCase{"[[maybe_unused]] static int unused;", "unused"},
        StaticCase{"extern \"C\" { int cCount; }", "cCount"},
        // Pointers: the pointer itself must be const.
        StaticCase{"static const char* name = \"x\";", "name"},
        StaticCase{"static const char* names[] = {\"a\", \"b\"};", "names"},
        StaticCase{"const int* const* table = nullptr;", "table"},
        StaticCase{"std::vector<const char*> labels;", "labels"},
        // Static data members, declared and defined.
        StaticCase{"struct S { static int count; };", "count"},
        StaticCase{"struct S { static inline std::string name = \"x\"; };", "name"},
        StaticCase{"class S { public: inline static S* current = nullptr; };", "current"},
        StaticCase{"template <class T> class Single { static inline InstanceRef<T> Instance; };", "Instance"},
        StaticCase{"struct S { struct Inner { static int depth; }; };", "depth"},
        StaticCase{"struct S { static std::function<void()> onClose; };", "onClose"},
        StaticCase{"int S::count = 0;", "S::count"},
        StaticCase{"template <class T> InstanceRef<T> Single<T>::Instance;", "Single<T>::Instance"},
        // thread_local anywhere.
        StaticCase{"thread_local int scratch;", "scratch"},
        StaticCase{"struct S { static thread_local int depth; };", "depth"},
        StaticCase{"void F() { thread_local std::string buffer; }", "buffer"},
        // Function-local statics, also in lambdas, constructors and member functions.
        StaticCase{"void F() { static int calls = 0; ++calls; }", "calls"},
        StaticCase{"void F() { if (x) { for (;;) { static std::vector<int> seen{1, 2}; } } }", "seen"},
        StaticCase{"S& S::Instance() { static S s; return s; }", "s"},
        StaticCase{"void F() { static Foo cache(size); }", "cache"},
        StaticCase{"auto next = [] { static int inside = 0; return ++inside; };", "inside"},
        StaticCase{"Widget::Widget() : items{1, 2}, size(3) { static bool once = false; }", "once"},
        StaticCase{"struct S { int Get() const { static int n; return n; } };", "n"},
        StaticCase{"template <typename T> auto Max(T a) -> T { static T last; return last = a; }", "last"},
        StaticCase{"void F(Foo x = {}) { static int afterDefault; }", "afterDefault"},
        // Allowed: constants.
        StaticCase{"constexpr int kMax = 3;", ""},
        StaticCase{"static constexpr int kMax = 3;", ""},
        StaticCase{"constexpr const char* kName = \"x\";", ""},
        StaticCase{"static const std::string kName = \"x\";", ""},
        StaticCase{"const int kLimit = 4;", ""},
        StaticCase{"std::string const kTitle = \"t\";", ""},
        StaticCase{"static const char* const kNames[] = {\"a\"};", ""},
        StaticCase{"char* const kFixed = nullptr;", ""},
        StaticCase{"const std::vector<char*> kSlots;", ""},
        StaticCase{"static void (*const kHandler)(int) = &Handle;", ""},
        StaticCase{"struct S { static constexpr int kSize = 4; static const int kMax; };", ""},
        StaticCase{"inline constexpr std::array<int, 2> kPair{1, 2};", ""},
        StaticCase{"void F() { static constexpr int kSteps = 3; static const std::string kLabel = \"x\"; }", ""},
        // Allowed: functions, which merely look like variables sometimes.
        StaticCase{"int f();", ""},
        StaticCase{"Foo* Bar(int x);", ""},
        StaticCase{"static void Helper(const std::string& s);", ""},
        StaticCase{"extern void Log(const char* text);", ""},
        StaticCase{"extern \"C\" void CFunc(int);", ""},
        StaticCase{"std::vector<int> Sorted(std::vector<int> v, bool (*less)(int, int));", ""},
        StaticCase{"Foo make(Bar());", ""},  // the most vexing parse declares a function
        StaticCase{"Foo make(Bar);", ""},    // a bare name at namespace scope: read as a type
        StaticCase{"void (*Lookup(int id))(int);", ""},
        StaticCase{"int Sum(int a, int b) { int s = a + b; return s; }", ""},
        StaticCase{"template <class T> T Max(T a, T b) { return a > b ? a : b; }", ""},
        StaticCase{"auto Foo::Get() const -> int { return 1; }", ""},
        StaticCase{"Widget::Widget() : a(1), b{2} {}", ""},
        StaticCase{"struct S { static int Count(); static S& Instance(); static void Reset() {} };", ""},
        StaticCase{"struct S { S(int); ~S(); S& operator=(const S&) = default; bool operator==(const S&) const; };",
                   ""},
        StaticCase{"S& S::operator+=(const S& o) { return *this; } int after();", ""},
        StaticCase{"void F() { struct Local { static int Twice(int v) { return v * 2; } }; }", ""},
        StaticCase{"REGISTER_THING(Foo);", ""},
        // Allowed: members, types, aliases, assertions, code.
        StaticCase{"struct Point { int x = 0; int y{0}; std::function<void()> onMove; int bits : 3; };", ""},
        StaticCase{"enum class Kind : int { A, B }; enum Plain { C = 1 }; union U { int i; float f; }; class Fwd;", ""},
        StaticCase{"struct Fwd; enum class Later : int; struct Derived final : Base<int>, Other {};", ""},
        StaticCase{"using Map = std::map<int, int>; typedef int Id; typedef struct { int a; } Pod; namespace fs = "
                   "std::filesystem; using namespace std;",
                   ""},
        StaticCase{"static_assert(sizeof(int) == 4); template class Box<int>; extern template class Box<long>;", ""},
        StaticCase{"template <typename T, typename = void> struct Trait { static constexpr bool value = false; };", ""},
        StaticCase{"auto square = [](int v) { return v * v; };", ""},
        StaticCase{"void F() { int local = 0; auto wide = static_cast<long>(local); auto g = [&] { ++local; }; }", ""},
        // Not code: comments, literals, preprocessor lines.
        StaticCase{"// static int commented;\n/* int total; */", ""},
        StaticCase{"constexpr const char* kText = R\"x(static int inRaw; \" } )x\";", ""},
        StaticCase{"#define STATE static int fromMacro;\n#if 0\n#endif", ""},
        StaticCase{"constexpr char kQuote = '}'; constexpr int kMillion = 1'000'000; int after;", "after"}));

TEST(ArchitectureTest, StaticStateFindingNamesFileAndLine) {
  const std::string source =
      "#pragma once\n"
      "/* a comment\n"
      "   over two lines */\n"
      "constexpr const char* kHelp = R\"(one\n"
      "two)\";\n"
      "struct PathFinder {\n"
      "  static inline std::vector<int>\n"
      "      mapArray;\n"
      "};\n";
  EXPECT_EQ(Lines(arch::FindStaticState("game/PathFinder/PathFinder.h", source)),
            std::vector<std::string>{
                "game/PathFinder/PathFinder.h:8: static state 'mapArray' outside game/Common/ProcessWide.h"});
}

TEST(ArchitectureTest, ProcessWideHeaderMayHoldStaticSlots) {
  // One slot at namespace scope and one static data member, both of which the rule flags
  // elsewhere.
  const std::string slots =
      "#pragma once\n"
      "inline int gFrameCount = 0;\n"
      "struct Slots { static inline Foo* current = nullptr; };\n";
  SourceTree tree;
  WriteCleanTree(tree);
  tree.Write("game/Common/ProcessWide.h", slots);
  EXPECT_EQ(Listing(arch::CheckStaticState(tree.Root())), "");

  // The same slots anywhere else are findings.
  tree.Write("game/Common/Other.h", slots);
  // The exempt header is still in the tree and adds nothing, so just the two slots of Other.h are
  // listed. Both headers lie in game/Common, which shows that the exemption belongs to the one
  // file and not to its folder.
  EXPECT_EQ(Lines(arch::CheckStaticState(tree.Root())),
            (std::vector<std::string>{
                "game/Common/Other.h:2: static state 'gFrameCount' outside game/Common/ProcessWide.h",
                "game/Common/Other.h:3: static state 'current' outside game/Common/ProcessWide.h"}));
}

// The same kind of variable is planted in engine/, kit/ and a nested folder of game/. Only the
// last is reported, which checks both the limit to game/ and the descent into subfolders.
TEST(ArchitectureTest, StaticStateIsCheckedOnlyUnderGame) {
  SourceTree tree;
  WriteCleanTree(tree);
  tree.Write("engine/core/Registry.cpp", "static int engineOwnsThis;\n");
  tree.Write("kit/Data/Cache.cpp", "static int kitOwnsThis;\n");
  tree.Write("game/Grid/Deep/Store.cpp", "static int gameMayNot;\n");
  EXPECT_EQ(Lines(arch::CheckStaticState(tree.Root())),
            std::vector<std::string>{
                "game/Grid/Deep/Store.cpp:1: static state 'gameMayNot' outside game/Common/ProcessWide.h"});
}

// The whole repository. The game's folders are still being moved into the
// floors of game/Layers.txt, so this lists what is left to do until they are.
TEST(ArchitectureTest, RealTree) {
  const fs::path root = ANT_SOURCE_DIR;
  std::vector<Finding> findings = arch::CheckLayering(root);
  const std::vector<Finding> state = arch::CheckStaticState(root);
  // Appends the static-state findings to the layering ones so that a single failure lists both
  // kinds, and one rule's findings do not hide the other's.
  findings.insert(findings.end(), state.begin(), state.end());
  // Tests for emptiness instead of comparing lists, so the failure message is the number of
  // findings followed by one line for each.
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << Listing(findings);
}

}  // namespace
