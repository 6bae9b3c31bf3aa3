/*
 * Checks that KIV_FUNCTION_NAME yields a bare, qualified function name as a UTF-16 string inside
 * many kinds of C++ functions, and that functionNameOf reduces raw function descriptions to that
 * same name. The first test puts the macro in a constructor, destructor, operators, templates,
 * lambdas, a local class and namespaces, and compares what each reports. The second feeds literal
 * description strings spelt the way both g++ and clang write them, so both spellings are checked
 * whichever compiler builds the test.
 */
#include "core/FunctionName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Each member reports the name the compiler's description gives it.
class Probe {
public:
    // The constructor cannot yet write through the destroyed member, so it reports through a
    // pointer the caller supplies, which must not be null.
    explicit Probe(std::u16string* constructed) { *constructed = KIV_FUNCTION_NAME; }
    // Dereferences destroyed, which starts as nullptr; the owner must set it before the object is
    // destroyed, as the test does right after constructing it.
    ~Probe() { *destroyed = KIV_FUNCTION_NAME; }

    std::u16string member(int) const { return KIV_FUNCTION_NAME; }
    // The return type is full of angle brackets and a comma, to check that none of it is taken for
    // part of the name.
    static std::map<int, std::vector<std::u16string>> staticWithTemplateReturn()
    {
        return {{0, {KIV_FUNCTION_NAME}}};
    }
    template <class T>
    std::u16string templatedName(T) { return KIV_FUNCTION_NAME; }
    // Records its name in the mutable member compared, because a const operator returning bool has
    // no other way to hand the name back.
    bool operator<(const Probe&) const
    {
        compared = KIV_FUNCTION_NAME;
        return false;
    }
    std::u16string operator()() const { return KIV_FUNCTION_NAME; }
    std::u16string inLambda() const
    {
        // Inside a lambda the expected name is that of the enclosing member, not of the lambda's
        // call operator.
        auto lambda = [](int) { return KIV_FUNCTION_NAME; };
        return lambda(1);
    }
    std::u16string inGenericLambda() const
    {
        // A lambda inside a generic lambda, two levels down from the member whose name must still
        // come out.
        auto outer = [](auto) { return []() { return KIV_FUNCTION_NAME; }(); };
        return outer(1);
    }
    std::u16string inLocalClass() const
    {
        struct Local {
            // Expected to report the enclosing member, not Local::name.
            std::u16string name() const { return KIV_FUNCTION_NAME; }
        };
        return Local().name();
    }

    std::u16string* destroyed = nullptr;
    mutable std::u16string compared;
};

std::u16string inAnonymousNamespace()
{
    return KIV_FUNCTION_NAME;
}

}  // namespace

namespace outer::inner {

std::u16string nested()
{
    return KIV_FUNCTION_NAME;
}

}  // namespace outer::inner

template <class T>
struct Box {
    std::u16string name() { return KIV_FUNCTION_NAME; }
};

TEST(FunctionNameTest, NamesWhatTheCompilerDescribes)
{
    std::u16string constructed, destroyed;
    {
        Probe probe(&constructed);
        // Set before the block closes, since the destructor writes through this pointer.
        probe.destroyed = &destroyed;
        (void)(probe < probe);
        EXPECT_EQ(probe.compared, u"Probe::operator<");
        EXPECT_EQ(probe.member(1), u"Probe::member");
        EXPECT_EQ(Probe::staticWithTemplateReturn().at(0).front(), u"Probe::staticWithTemplateReturn");
        // The template argument must not appear in the expected name.
        EXPECT_EQ(probe.templatedName(std::map<int, int>()), u"Probe::templatedName");
        EXPECT_EQ(probe(), u"Probe::operator()");
        EXPECT_EQ(probe.inLambda(), u"Probe::inLambda");
        EXPECT_EQ(probe.inGenericLambda(), u"Probe::inGenericLambda");
        EXPECT_EQ(probe.inLocalClass(), u"Probe::inLocalClass");
    }
    // Checked after the block, so the destructor has already run.
    EXPECT_EQ(constructed, u"Probe::Probe");
    EXPECT_EQ(destroyed, u"Probe::~Probe");
    // The anonymous namespace leaves no trace in the name.
    EXPECT_EQ(inAnonymousNamespace(), u"inAnonymousNamespace");
    EXPECT_EQ(outer::inner::nested(), u"outer::inner::nested");
    // g++ names a template's member by its parameters, clang by its arguments.
#ifdef __clang__
    EXPECT_EQ((Box<std::pair<int, int>>().name()), u"Box<std::pair<int, int>>::name");
#else
    EXPECT_EQ((Box<std::pair<int, int>>().name()), u"Box<T>::name");
#endif
}

TEST(FunctionNameTest, ReadsEitherCompilersDescriptions)
{
    struct Case {
        const char* description;
        const char16_t* name;
    };
    // Each row pairs a raw description with the name functionNameOf must extract: return types,
    // parameter lists, const and static, and [with ...] suffixes are dropped, while operator names
    // keep their symbols or converted type. In "void (* fp())(int)" the name sits inside a
    // function-pointer return type; "operatorHelp" is an ordinary identifier, not an operator;
    // lambda and anonymous-class frames reduce to the enclosing function; "main" has no
    // parentheses and comes back unchanged.
    const Case cases[] = {
        {"void Foo::bar(int) const", u"Foo::bar"},
        {"Foo::~Foo()", u"Foo::~Foo"},
        {"static std::map<int, std::__cxx11::basic_string<char> > Foo::sm()", u"Foo::sm"},
        {"std::vector<T> Foo::tv(T) [with T = double]", u"Foo::tv"},
        {"const char* Foo::name() const", u"Foo::name"},
        {"void (* fp())(int)", u"fp"},
        {"Foo::operator const char*()", u"Foo::operator const char*"},
        {"static void* Foo::operator new(size_t)", u"Foo::operator new"},
        {"Foo& Foo::operator<<=(int)", u"Foo::operator<<="},
        {"Foo* Foo::operator->()", u"Foo::operator->"},
        {"void Foo::operatorHelp()", u"Foo::operatorHelp"},
        {"void outer::{anonymous}::inner()", u"outer::inner"},
        {"Foo::lam()::<lambda(auto:11)> [with auto:11 = int]", u"Foo::lam"},
        // clang's spellings
        {"void (anonymous namespace)::helper(int)", u"helper"},
        {"auto Foo::lam()::(anonymous class)::operator()(int) const", u"Foo::lam"},
        {"KivBase *ResourceManager::find(bool, const std::u16string &) const", u"ResourceManager::find"},
        {"Foo &Foo::operator=(const Foo &)", u"Foo::operator="},
        {"const char **Foo::names()", u"Foo::names"},
        {"main", u"main"},
    };
    // Streaming the description labels any failure with the row that caused it.
    for (const Case& c : cases)
        EXPECT_EQ(functionNameOf(c.description), c.name) << c.description;
}
