// Functions, scopes and exceptions, as scripts and the lines they trace.
#include "ScriptCase.h"

#include <gtest/gtest.h>

using namespace swftest;

namespace {

// DefineFunction2 flags.
constexpr uint16_t preloadThis = 0x0001;
constexpr uint16_t preloadArguments = 0x0004;
constexpr uint16_t suppressArguments = 0x0008;
constexpr uint16_t preloadSuper = 0x0010;
constexpr uint16_t preloadRoot = 0x0040;
constexpr uint16_t preloadGlobal = 0x0100;

const ScriptCase functionCases[] = {
    { "ParametersAndReturn", [](ActionBuilder& a) {
          a.defineFunction("sum", { "x", "y" }, body([](ActionBuilder& f) {
              f.push("x").getVariable().push("y").getVariable().add2().returnValue();
          }));
          a.callFunction("sum", { num(2), num(3) }).trace();
          a.callFunction("sum", { num(2) }).trace();
      },
        { "5", "NaN" } },
    { "ArgumentsHoldsEveryValue", [](ActionBuilder& a) {
          a.defineFunction("count", {}, body([](ActionBuilder& f) {
              f.push("arguments").getVariable().push("length").getMember().trace();
              f.push("arguments").getVariable().push("1").getMember().trace();
          }));
          a.callFunction("count", { str("a"), str("b"), str("c") }).pop();
      },
        { "3", "b" } },
    { "LocalsStayInTheCall", [](ActionBuilder& a) {
          a.defineFunction("f", {}, body([](ActionBuilder& f) {
              f.push({ str("local"), str("inside") }).defineLocal();
              f.push({ str("leaked"), str("timeline") }).setVariable();
          }));
          a.callFunction("f", {}).pop();
          traceVar(a, "local");
          traceVar(a, "leaked");
      },
        { "undefined", "timeline" } },
    { "ClosuresKeepTheirScope", [](ActionBuilder& a) {
          // function counter() { var n = 0; return function() { n++; return n; }; }
          a.defineFunction("counter", {}, body([](ActionBuilder& f) {
              f.push({ str("n"), num(0) }).defineLocal();
              f.defineFunction("", {}, body([](ActionBuilder& g) {
                  g.push("n").push("n").getVariable().increment().setVariable();
                  g.push("n").getVariable().returnValue();
              }));
              f.returnValue();
          }));
          a.push("next").callFunction("counter", {}).setVariable();
          a.callFunction("next", {}).trace();
          a.callFunction("next", {}).trace();
          a.push("other").callFunction("counter", {}).setVariable();
          a.callFunction("other", {}).trace();
          traceVar(a, "n");
      },
        { "1", "2", "1", "undefined" } },
    { "ThisOfAMethodCall", [](ActionBuilder& a) {
          a.push("o").push({ str("name"), str("o"), integer(1) }).initObject().setVariable();
          a.push("o").getVariable().push("who").defineFunction("", {}, body([](ActionBuilder& f) {
              f.push("this").getVariable().push("name").getMember().returnValue();
          })).setMember();
          a.callMethod("o", "who", {}).trace();
      },
        { "o" } },
    { "CallAndApplyChooseThis", [](ActionBuilder& a) {
          a.defineFunction("show", { "x" }, body([](ActionBuilder& f) {
              f.push("this").getVariable().push("tag").getMember().push("x").getVariable().add2().trace();
          }));
          a.push("o").push({ str("tag"), str("T"), integer(1) }).initObject().setVariable();
          a.push({ str("1"), str("o") }).getVariable().push({ integer(2), str("show") }).getVariable();
          a.push("call").callMethod().pop();
          a.push({ str("2"), integer(1) }).initArray().push("o").getVariable().push({ integer(2), str("show") });
          a.getVariable().push("apply").callMethod().pop();
      },
        { "T1", "T2" } },
    { "DefineFunction2Registers", [](ActionBuilder& a) {
          a.push("o").push({ str("v"), str("this"), integer(1) }).initObject().setVariable();
          a.push("o").getVariable().push("m").defineFunction2("", 5, preloadThis | preloadArguments | preloadRoot,
              { { 4, "p" } }, body([](ActionBuilder& f) {
                  f.pushRegister(1).push("v").getMember().trace();
                  f.pushRegister(2).push("length").getMember().trace();
                  f.pushRegister(3).targetPath().trace();
                  f.pushRegister(4).trace();
                  f.push("p").getVariable().trace();
              })).setMember();
          a.callMethod("o", "m", { str("first"), str("second") }).pop();
      },
        { "this", "2", "_level0", "first", "undefined" } },
    { "SuppressedArgumentsAreNotVariables", [](ActionBuilder& a) {
          a.defineFunction2("f", 2, suppressArguments | preloadGlobal, {}, body([](ActionBuilder& f) {
              f.push("arguments").getVariable().typeOf().trace();
              f.pushRegister(1).push("Math").getMember().typeOf().trace();
          }));
          a.callFunction("f", { num(1) }).pop();
      },
        { "undefined", "object" } },
    { "ExtendsAndSuper", [](ActionBuilder& a) {
          // class Base { function Base(n) { this.n = n; } function hello() { return "base " + this.n; } }
          a.defineFunction("Base", { "n" }, body([](ActionBuilder& f) {
              f.push("this").getVariable().push("n").push("n").getVariable().setMember();
          }));
          a.push("Base").getVariable().push("prototype").getMember().push("hello");
          a.defineFunction("", {}, body([](ActionBuilder& f) {
              f.push("base ").push("this").getVariable().push("n").getMember().add2().returnValue();
          })).setMember();
          // class Sub extends Base { function Sub() { super(7); } function hello() { return "sub, " + super.hello(); } }
          a.defineFunction2("Sub", 3, preloadThis | preloadSuper, {}, body([](ActionBuilder& f) {
              f.push({ num(7), integer(1) }).pushRegister(2).pushUndefined().callMethod().pop();
          }));
          a.push("Sub").getVariable().push("Base").getVariable().extends();
          a.push("Sub").getVariable().push("prototype").getMember().push("hello");
          a.defineFunction2("", 2, preloadSuper, {}, body([](ActionBuilder& f) {
              f.push("sub, ").push(integer(0)).pushRegister(1).push("hello").callMethod().add2().returnValue();
          })).setMember();
          a.push("s").push({ integer(0), str("Sub") }).newObject().setVariable();
          a.callMethod("s", "hello", {}).trace();
          a.push("s").getVariable().push("Base").getVariable().instanceOf().trace();
      },
        { "sub, base 7", "true" } },
    { "RecursionStopsAtTheLimit", [](ActionBuilder& a) {
          a.defineFunction("down", {}, body([](ActionBuilder& f) { f.callFunction("down", {}).returnValue(); }));
          a.push("before").trace();
          a.callFunction("down", {}).pop();
          a.push("not reached").trace();
      },
        { "before" } },
};

class FunctionTable : public testing::TestWithParam<ScriptCase> { };

TEST_P(FunctionTable, TracesWhatTheScriptSays)
{
    EXPECT_EQ(traceOf(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionTable, testing::ValuesIn(functionCases), caseName);

ActionBuilder thrower()
{
    ActionBuilder f;
    f.push("boom").throwValue();
    return f;
}

const ScriptCase exceptionCases[] = {
    { "CatchTakesTheThrownValue", [](ActionBuilder& a) {
          ActionBuilder tried, caught;
          tried.push("in try").trace().push("oops").throwValue().push("not reached").trace();
          caught.push("e").getVariable().trace();
          a.tryBlock({ &tried, &caught, nullptr });
          a.push("after").trace();
      },
        { "in try", "oops", "after" } },
    { "CatchIntoARegister", [](ActionBuilder& a) {
          ActionBuilder tried, caught;
          tried.push(42.0).throwValue();
          caught.pushRegister(3).trace();
          ActionBuilder::TryBlock block { &tried, &caught, nullptr };
          block.catchRegister = 3;
          a.tryBlock(block);
      },
        { "42" } },
    { "ThrowsUnwindThroughCalls", [](ActionBuilder& a) {
          a.defineFunction("inner", {}, thrower());
          a.defineFunction("outer", {}, body([](ActionBuilder& f) {
              f.callFunction("inner", {}).pop().push("not reached").trace();
          }));
          ActionBuilder tried, caught;
          tried.callFunction("outer", {}).pop();
          caught.push("caught ").push("e").getVariable().add2().trace();
          a.tryBlock({ &tried, &caught, nullptr });
      },
        { "caught boom" } },
    { "FinallyRunsOnEveryWayOut", [](ActionBuilder& a) {
          ActionBuilder tried, caught, finally;
          tried.push("try").trace();
          finally.push("finally").trace();
          a.tryBlock({ &tried, nullptr, &finally });
          // A return from the try body runs the finally block first.
          a.defineFunction("f", {}, body([](ActionBuilder& f) {
              ActionBuilder t, fin;
              t.push("returning").returnValue();
              fin.push("finally of f").trace();
              f.tryBlock({ &t, nullptr, &fin });
          }));
          a.callFunction("f", {}).trace();
      },
        { "try", "finally", "finally of f", "returning" } },
    { "AReturnInFinallyWins", [](ActionBuilder& a) {
          a.defineFunction("f", {}, body([](ActionBuilder& f) {
              ActionBuilder t, fin;
              t.push("from try").returnValue();
              fin.push("from finally").returnValue();
              f.tryBlock({ &t, nullptr, &fin });
          }));
          a.callFunction("f", {}).trace();
      },
        { "from finally" } },
    { "AnUncaughtThrowEndsOnlyItsBlock", [](ActionBuilder& a) {
          a.push("before").trace().push("lost").throwValue().push("not reached").trace();
      },
        { "before" } },
    { "FinallyBeforeAnUncaughtThrowGoesOn", [](ActionBuilder& a) {
          ActionBuilder tried, finally;
          tried.push("x").throwValue();
          finally.push("cleanup").trace();
          a.tryBlock({ &tried, nullptr, &finally });
          a.push("not reached").trace();
      },
        { "cleanup" } },
};

class ExceptionTable : public testing::TestWithParam<ScriptCase> { };

TEST_P(ExceptionTable, TracesWhatTheScriptSays)
{
    EXPECT_EQ(traceOf(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Exceptions, ExceptionTable, testing::ValuesIn(exceptionCases), caseName);

TEST(Exceptions, AnUncaughtThrowIsReportedAsTheDebuggingPlayerDoes)
{
    ActionBuilder actions;
    actions.push("lost").throwValue();
    ScriptedMovie movie(oneFrameMovie(actions));
    movie.start();
    EXPECT_EQ(movie.warnings, (std::vector<std::string> { "Warning: Uncaught exception, lost" }));
}

const ScriptCase scopeCases[] = {
    { "WithLooksInTheObjectFirst", [](ActionBuilder& a) {
          set(a, "x", str("timeline"));
          a.push("o").push({ str("x"), str("object"), integer(1) }).initObject().setVariable();
          ActionBuilder inside;
          traceVar(inside, "x");
          set(inside, "x", str("changed"));
          set(inside, "y", str("new"));
          a.push("o").getVariable().with(inside);
          traceVar(a, "x");
          traceMember(a, "o", "x");
          traceVar(a, "y");
      },
        { "object", "timeline", "changed", "new" } },
    { "GlobalsAreSeenEverywhere", [](ActionBuilder& a) {
          a.push("_global").getVariable().push({ str("shared"), str("everywhere") }).setMember();
          traceVar(a, "shared");
          set(a, "shared", str("shadowed"));
          traceVar(a, "shared");
          a.push("_global").getVariable().push("shared").getMember().trace();
      },
        { "everywhere", "shadowed", "everywhere" } },
    { "DotPathsThroughObjects", [](ActionBuilder& a) {
          a.push("o").push(0).initObject().setVariable();
          a.push("o").getVariable().push("inner").push({ str("v"), num(5), integer(1) }).initObject().setMember();
          traceVar(a, "o.inner.v");
          set(a, "o.inner.v", num(6));
          traceVar(a, "o.inner.v");
          traceVar(a, "this.o.inner.v");
          traceVar(a, "_root.o.inner.v");
      },
        { "5", "6", "6", "6" } },
    { "UndeclaredVariablesAreUndefined", [](ActionBuilder& a) {
          traceVar(a, "nothing");
      },
        { "undefined" } },
};

class ScopeTable : public testing::TestWithParam<ScriptCase> { };

TEST_P(ScopeTable, TracesWhatTheScriptSays)
{
    EXPECT_EQ(traceOf(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scopes, ScopeTable, testing::ValuesIn(scopeCases), caseName);

TEST(Scopes, UndeclaredVariablesAreReportedOnce)
{
    ActionBuilder actions;
    traceVar(actions, "nothing");
    traceVar(actions, "NaN");
    traceVar(actions, "Nan");
    ScriptedMovie movie(oneFrameMovie(actions));
    movie.start();
    EXPECT_EQ(movie.warnings, (std::vector<std::string> { "Warning: Reference to undeclared variable, 'nothing'",
                                  "Warning: Reference to undeclared variable, 'Nan'", "-- Probably a case mismatch." }));
}

} // namespace
