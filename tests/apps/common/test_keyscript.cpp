// The key-script engine: what a script is read as, the errors that stop it
// before any window opens, and how its steps are performed (now, or from a
// thread timer inside the loop that runs).
#include "common/keyscript.h"
#include "common/pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pelcapp::KeyScript;
using pelcapp::ParseKeyScript;
using pelcapp::ScriptCursor;
using pelcapp::ScriptError;
using pelcapp::ScriptStep;
using pelcapp::ScriptSyntax;
using pelcapp::StepResult;

namespace {

bool KnownName(const std::string& name)
{
    return name == "TAB" || name == "OK" || name == "DRAG A LEFT" || pelcapp::IsNumbered(name, "ROW");
}

// A script's steps written as one line: a name in braces, a character as it is.
std::string Written(const std::vector<ScriptStep>& steps)
{
    std::string out;
    for (const ScriptStep& s : steps)
        out += (s.named ? "{" + s.text + "}" : "[" + s.text + "]") + "@" + std::to_string(s.at) + " ";
    return out;
}

TEST(KeyScriptParse, StepsAndErrorsAreFoundBeforeAnythingRuns)
{
    struct Case {
        const char* script;
        bool namesOnly;
        const char* steps;  // as Written gives them, when read
        ScriptError::Kind error;
        size_t at;
        const char* what;
    };
    const Case cases[] = {
        {"", false, "", ScriptError::None, 0, ""},
        {"a{TAB}b", false, "[a]@1 {TAB}@2 [b]@7 ", ScriptError::None, 0, ""},
        // A character beyond ASCII is one step, all of its bytes.
        {"\xCE\xA9{ROW12}\xF0\x9F\x8C\xB5!", false, "[\xCE\xA9]@1 {ROW12}@3 [\xF0\x9F\x8C\xB5]@10 [!]@14 ",
         ScriptError::None, 0, ""},
        {"{DRAG A LEFT} {OK}", true, "{DRAG A LEFT}@1 {OK}@15 ", ScriptError::None, 0, ""},
        {"{OK} {TAB", false, "", ScriptError::Unclosed, 6, ""},
        {"{", false, "", ScriptError::Unclosed, 1, ""},
        {"ab{ROW}", false, "", ScriptError::Unknown, 3, "ROW"},
        {"{ROW1x}", false, "", ScriptError::Unknown, 1, "ROW1x"},
        {"{}", false, "", ScriptError::Unknown, 1, ""},
        {"{OK} x", true, "", ScriptError::Text, 6, "x"},
        {"{OK}\xE5\xB1\xB1", true, "", ScriptError::Text, 5, "\xE5\xB1\xB1"},
        // A name after a fault is not looked at: the first fault is the one said.
        {"{NOPE}{", false, "", ScriptError::Unknown, 1, "NOPE"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        ScriptError error;
        const bool read = ParseKeyScript(c.script, ScriptSyntax{&KnownName, c.namesOnly}, &steps, &error);
        EXPECT_EQ(read, c.error == ScriptError::None) << c.script;
        EXPECT_EQ(error.kind, c.error) << c.script;
        if (read) {
            EXPECT_EQ(Written(steps), c.steps) << c.script;
        } else {
            EXPECT_EQ(error.at, c.at) << c.script;
            EXPECT_EQ(error.what, c.what) << c.script;
        }
    }
}

TEST(KeyScriptParse, ErrorsAreWordedForThePerson)
{
    EXPECT_EQ(pelcapp::DescribeScriptError(ScriptError{ScriptError::Unclosed, 8, ""}, "key", "hint", true),
              "unclosed { in the key script at character 8");
    EXPECT_EQ(pelcapp::DescribeScriptError(ScriptError{ScriptError::Unclosed, 8, ""}, "key", "hint", false),
              "unclosed { in the key script");
    EXPECT_EQ(pelcapp::DescribeScriptError(ScriptError{ScriptError::Unknown, 1, "NOPE"}, "toolbar step",
                                           "--help lists the names", false),
              "unknown toolbar step {NOPE} in the key script (--help lists the names)");
}

std::vector<ScriptStep> Steps(const char* script)
{
    std::vector<ScriptStep> steps;
    ScriptError error;
    EXPECT_TRUE(ParseKeyScript(script, ScriptSyntax{&KnownName}, &steps, &error)) << script;
    return steps;
}

// Run: a step that waits is tried again, a step may take the steps after it,
// and one that stops ends the script there.
TEST(KeyScriptRun, StepsRunInTurnAndAStopEndsThem)
{
    std::string done;
    int waits = 2;
    KeyScript script(Steps("a{ROW1}bc{OK}d"));
    const bool ran = script.Run([&](const ScriptStep& step, ScriptCursor& rest) {
        if (step.text == "ROW1" && waits-- > 0)
            return StepResult::Wait;
        if (step.text == "b") {
            // Takes the next character with it.
            done += "b+" + rest.Peek()->text + " ";
            rest.Take();
            return StepResult::Done;
        }
        done += step.text + " ";
        return step.text == "OK" ? StepResult::Stop : StepResult::Done;
    });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(script.Stopped());
    EXPECT_EQ(waits, -1);
    EXPECT_EQ(done, "a ROW1 b+c OK ");
}

// Start: the steps are performed from a timer of the thread's own loop, one at
// a time once the queue is quiet; finish is asked until it agrees.
TEST(KeyScriptRun, StartedStepsRunFromTheLoopThatRuns)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::string done;
    int finishAsked = 0;
    KeyScript script(Steps("x{TAB}y"));
    script.Start(
        owner,
        [&](const ScriptStep& step, ScriptCursor&) {
            done += step.text + " ";
            return StepResult::Done;
        },
        [&] { return ++finishAsked == 3; });
    EXPECT_TRUE(script.Running());
    EXPECT_EQ(done, "") << "nothing is performed before the loop runs";
    EXPECT_TRUE(pelcapp::PumpUntil([&] { return !script.Running(); }, 10000));
    EXPECT_EQ(done, "x TAB y ");
    EXPECT_EQ(finishAsked, 3);
    DestroyWindow(owner);
}

// A script whose window is closed ends without performing the rest.
TEST(KeyScriptRun, AStartedScriptEndsWithItsWindow)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::string done;
    KeyScript script(Steps("abc"));
    script.Start(
        owner,
        [&](const ScriptStep& step, ScriptCursor&) {
            done += step.text;
            if (step.text == "a")
                DestroyWindow(owner);
            return StepResult::Done;
        },
        {});
    EXPECT_TRUE(pelcapp::PumpUntil([&] { return !script.Running(); }, 10000));
    EXPECT_EQ(done, "a");
}

}  // namespace
