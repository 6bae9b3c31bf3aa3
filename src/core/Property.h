#pragma once
// A named, typed view of one member of an object. Objects describe their state
// as a tree of properties: containers group children, each leaf is bound to one
// member, which it can turn into text and back. A property never owns its
// member and must not outlive it.

#include "core/KivBase.h"

#include <string>

class Property : public KivBase {
public:
    KIV_DECLARE_CLASS()

    enum Flags : int32_t {
        NOT_STREAMED_1 = 0x01,    // left out of streams whose packet flags have bit 1
        NOT_STREAMED_2 = 0x02,    // the same with bit 2
        COMPACT_FLOAT = 0x04,     // floats and doubles travel as two-byte floats
        RESOURCE_POINTER = 0x20,  // a pointer to a resource, sent by its name
        UNSIGNED_INT = 0x40,      // an int sent as an unsigned number
    };

    Property(std::u16string name, int32_t flags);

    // Writes or reads the bound member, as the packet's bWriting says.
    virtual void serializeValue(Packet& packet) { (void)packet; }
    // Left out when the property's flags share bit 1 or bit 2 with the
    // packet's; otherwise each child's netSerialize. The value itself travels
    // only through serializeValue.
    void netSerialize(Packet& packet) override;

    virtual std::u16string valueToString() const { return u""; }
    // Parses text into the member; a text that converts nothing leaves it unchanged.
    virtual void valueFromString(const std::u16string& text) { (void)text; }
    // "name:value".
    virtual std::u16string toString() const;

    // True when a container's stream leaves this property out.
    bool isNeverStreamed() const { return flags & (NOT_STREAMED_1 | NOT_STREAMED_2); }

    int32_t flags;
    std::u16string name;

protected:
    // Scans text with one scanf conversion into value; false when nothing converted.
    template <class T>
    static bool scanText(const std::u16string& text, const char* conversion, T* value);
    // "%.9lf" without the trailing zeros, keeping one digit after the point.
    static std::u16string trimmedDecimal(double value);
};
