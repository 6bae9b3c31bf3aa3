/*
 * Checks the property objects that bind a name to a variable the caller owns, reached through a
 * pointer, and turn that variable's value into text and back. Each conversion writes straight into
 * the bound variable, so the tests read the plain locals afterwards instead of asking the
 * property. Containers hold child properties in a linked list read through pFirstChild,
 * pLastChild, pNext and pPrev. The addProperty helpers and describe() build such trees. Pointer
 * properties carry a class record, pClass, and refuse objects of another kind.
 */
#include "core/AddProperty.h"
#include "core/KivBasePointer.h"
#include "core/PropertyBool.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyUColor.h"
#include "core/PropertyUString.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PropertyTest, NumbersToText)
{
    // One input value with the text both the float and the double property must print for it, so
    // the two kinds are checked against the same formatting.
    struct Case {
        double value;
        const char16_t* floatText;
    } cases[] = {
        {0.25, u"0.25"}, {3.0, u"3.0"}, {0.0001, u"0.0001"}, {-2.5, u"-2.5"}, {0.0, u"0.0"}, {1e10, u"10000000000.0"},
    };
    // No exponent form is expected: 1e10 prints every digit, and whole values such as 3.0 and 0.0
    // keep a single ".0".
    for (const Case& c : cases) {
        float f = float(c.value);
        double d = c.value;
        EXPECT_EQ(PropertyFloat(u"f", 0, &f).valueToString(), c.floatText) << c.value;
        EXPECT_EQ(PropertyDouble(u"d", 0, &d).valueToString(), c.floatText) << c.value;
    }
    // A float shows the digits its single-precision value really has.
    float tenth = 0.1f;
    // The float nearest 0.1 is slightly above it (0.10000000149...), so the text shows that extra
    // digit instead of rounding back to 0.1.
    EXPECT_EQ(PropertyFloat(u"f", 0, &tenth).valueToString(), u"0.100000001");

    int32_t i = -42;
    uint32_t dword = 0xbeef;
    uint32_t colour = 0xFF102030;
    // toString joins the name and the value text with a colon, while valueToString gives the value
    // alone.
    EXPECT_EQ(PropertyInt(u"i", 0, &i).toString(), u"i:-42");
    // DWORD text is always eight lower-case hex digits with no prefix, so 0xbeef is padded to
    // 0000beef.
    EXPECT_EQ(PropertyDWORD(u"w", 0, &dword).toString(), u"w:0000beef");
    EXPECT_EQ(PropertyUColor(u"c", 0, &colour).toString(), u"c:ff102030");
}

TEST(PropertyTest, TextToValuesAndTextThatConvertsNothing)
{
    int32_t i = 7;
    uint32_t dword = 1;
    float f = 1.5f;
    double d = 2.5;
    uint32_t colour = 3;
    std::u16string s = u"old";
    PropertyInt pi(u"i", 0, &i);
    PropertyDWORD pw(u"w", 0, &dword);
    PropertyFloat pf(u"f", 0, &f);
    PropertyDouble pd(u"d", 0, &d);
    PropertyUColor pc(u"c", 0, &colour);
    PropertyUString ps(u"s", 0, &s);

    // Leading blanks are skipped, a sign is taken, and reading stops at the first non-digit,
    // keeping -12 from " -12abc".
    pi.valueFromString(u" -12abc");
    // Hex input accepts mixed case and needs no 0x prefix.
    pw.valueFromString(u"DEADbeef");
    pf.valueFromString(u"0.75");
    // Exponent notation is accepted on input even though output never uses it.
    pd.valueFromString(u"1e-3");
    pc.valueFromString(u"80ff0000");
    ps.valueFromString(u"new text");
    EXPECT_EQ(i, -12);
    EXPECT_EQ(dword, 0xdeadbeefu);
    EXPECT_EQ(f, 0.75f);
    EXPECT_EQ(d, 0.001);
    EXPECT_EQ(colour, 0x80ff0000u);
    EXPECT_EQ(s, u"new text");

    // None of these texts holds a digit. Each numeric property must then leave its variable
    // exactly as it was. The string property is left out because any text is a valid string.
    for (const char16_t* junk : {u"", u"zz", u"   ", u"-"}) {
        pi.valueFromString(junk);
        pw.valueFromString(junk);
        pf.valueFromString(junk);
        pd.valueFromString(junk);
        pc.valueFromString(junk);
    }
    EXPECT_EQ(i, -12);
    EXPECT_EQ(dword, 0xdeadbeefu);
    EXPECT_EQ(f, 0.75f);
    EXPECT_EQ(d, 0.001);
    EXPECT_EQ(colour, 0x80ff0000u);
}

TEST(PropertyTest, BoolShowsAControlCharacterAsValueAndWordsInToString)
{
    bool flag = true;
    PropertyBool p(u"flag", 0, &flag);
    EXPECT_EQ(p.toString(), u"flag:true");
    // The value text is one control character whose code differs between true and false, while
    // toString spells the state out as a word.
    EXPECT_EQ(p.valueToString(), std::u16string(1, char16_t(14)));
    p.valueFromString(u"false");  // ignored
    // Text input does not change a bool property, so the flag stays true.
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(p.toString(), u"flag:false");
    EXPECT_EQ(p.valueToString(), std::u16string(1, char16_t(13)));
}

TEST(PropertyContainerTest, EmptyAndNestedText)
{
    PropertyContainer empty(u"box", 0);
    // An empty container shows "(empty)" as its value and an empty pair of parentheses after its
    // name.
    EXPECT_EQ(empty.valueToString(), u"(empty)");
    EXPECT_EQ(empty.toString(), u"box()");

    int32_t n = 3;
    float position[3] = {1.5f, -2.0f, 9.0f};
    std::u16string title = u"x";
    PropertyContainer root(u"root", 0);
    addPropertyInt(&n, &root, u"n");
    addPropertyVector(position, &root, u"pos");
    addPropertyUString(&title, &root, u"title");
    // A container with children shows only "..." as its value. toString lists the children in the
    // order they were added, separated by commas, and a nested container appears as
    // name(children).
    EXPECT_EQ(root.valueToString(), u"...");
    // addPropertyVector shows only x and y, taken from the first two floats. The third element,
    // 9.0, does not appear.
    EXPECT_EQ(root.toString(), u"root(n:3,pos(x:1.5,y:-2.0),title:x)");
}

TEST(PropertyTest, AddHelpersSetTheirFlags)
{
    int32_t i = 0;
    uint32_t w = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    std::u16string s;
    float v[2] = {0, 0};
    KivBase* p = nullptr;
    PropertyContainer root(u"root", 0);
    addPropertyInt(&i, &root, u"i");
    addPropertyDWORD(&w, &root, u"w");
    addPropertyBool(&b, &root, u"b");
    addPropertyUString(&s, &root, u"s");
    addPropertyFloat(&f, &root, u"f");
    addPropertyDouble(&d, &root, u"d");
    addPropertyVector(v, &root, u"v");
    addPropertyPointer(&p, &root, u"p");

    struct Expected {
        const char16_t* name;
        const RuntimeClass* kind;
        int32_t flags;
    } expected[] = {
        {u"i", &PropertyInt::classRecord, 0},        {u"w", &PropertyDWORD::classRecord, 0},
        {u"b", &PropertyBool::classRecord, 0},       {u"s", &PropertyUString::classRecord, 0},
        {u"f", &PropertyFloat::classRecord, 4},      {u"d", &PropertyDouble::classRecord, 4},
        {u"v", &PropertyContainer::classRecord, 0},  {u"p", &PropertyPointer::classRecord, 0},
    };
    // The children are walked in insertion order, and the order must match the expected table. The
    // null check at the end proves that there are exactly eight.
    BasicLink* child = root.pFirstChild;
    for (const Expected& e : expected) {
        ASSERT_NE(child, nullptr);
        auto* property = static_cast<Property*>(child);
        EXPECT_EQ(property->name, e.name);
        EXPECT_EQ(property->getRuntimeClass(), e.kind);
        EXPECT_EQ(property->flags, e.flags);
        child = child->pNext;
    }
    EXPECT_EQ(child, nullptr);
    // The pointer property is the last child, so the one before it is the vector container.
    auto* vector = static_cast<Property*>(root.pLastChild->pPrev);
    // The container itself has flags 0, but its float children carry the same flag 4 that
    // addPropertyFloat sets.
    EXPECT_EQ(static_cast<Property*>(vector->pFirstChild)->flags, 4);
    EXPECT_EQ(static_cast<Property*>(vector->pLastChild)->flags, 4);
}

TEST(PropertyTest, ObjectDescriptionGroupsTheStateWithItsFlags)
{
    KivBase object;
    // describe() returns a new container that the caller owns, so unique_ptr deletes it.
    std::unique_ptr<PropertyContainer> d(object.describe());
    auto* uid = static_cast<Property*>(d->pFirstChild);
    auto* group = static_cast<Property*>(d->pLastChild);
    EXPECT_EQ(uid->name, u"objectUID");
    EXPECT_EQ(uid->flags, 3);
    EXPECT_EQ(group->name, u"StateBase");
    EXPECT_EQ(group->flags, 0);
    const char16_t* names[] = {u"state", u"timeInState", u"stateLeft", u"stateGoto"};
    const int32_t flags[] = {0, 4, 1, 1};
    BasicLink* child = group->pFirstChild;
    // The four state members must appear in this order, each with its own flag value.
    for (int k = 0; k < 4; ++k, child = child->pNext) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(static_cast<Property*>(child)->name, names[k]);
        EXPECT_EQ(static_cast<Property*>(child)->flags, flags[k]);
    }
    EXPECT_EQ(child, nullptr);
}

TEST(PropertyPointerTest, TextAndTypedStores)
{
    KivBasePointer holder;
    std::unique_ptr<PropertyContainer> d(holder.describe());
    auto* pointer = static_cast<PropertyPointer*>(d->pLastChild);
    ASSERT_EQ(pointer->getRuntimeClass(), &PropertyPointer::classRecord);
    EXPECT_EQ(pointer->name, u"pObject");
    // The pointer property takes its class record from the declared type of the member, here
    // KivBase.
    EXPECT_EQ(pointer->pClass, &KivBase::classRecord);
    EXPECT_EQ(pointer->toString(), u"NULL");
    EXPECT_EQ(pointer->valueToString(), u"NULL");

    KivBasePointer target;
    target.objectUID = 5;
    EXPECT_TRUE(pointer->setValue(&target));
    EXPECT_EQ(holder.pObject, &target);
    // An object with no resource name is shown as its class name followed directly by its
    // objectUID.
    EXPECT_EQ(pointer->toString(), u"KivBasePointer5");

    // A text naming no resource is taken only as a null address.
    pointer->valueFromString(u"1234abcd");
    EXPECT_EQ(holder.pObject, &target);
    pointer->valueFromString(u"0");
    // The text "0" clears the pointer.
    EXPECT_EQ(holder.pObject, nullptr);
}

TEST(PropertyPointerTest, RefusesObjectsOfAnotherType)
{
    KivBasePointer* member = nullptr;
    PropertyPointer pointer(u"typed", 0, &member);
    // Built from a KivBasePointer**, the property takes KivBasePointer's record as pClass.
    EXPECT_EQ(pointer.pClass, &KivBasePointer::classRecord);
    KivBase plain;
    // A plain KivBase is not of kind KivBasePointer, so setValue returns false and leaves the
    // member null.
    EXPECT_FALSE(pointer.setValue(&plain));
    EXPECT_EQ(member, nullptr);
    KivBasePointer right;
    EXPECT_TRUE(pointer.setValue(&right));
    EXPECT_EQ(member, &right);
    // Null is always accepted and clears the member.
    EXPECT_TRUE(pointer.setValue(nullptr));
    EXPECT_EQ(member, nullptr);
}
