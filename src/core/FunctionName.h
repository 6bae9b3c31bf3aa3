#pragma once
// The qualified name of the function a log line or an error comes from
// ("FileManager::openDisk"), taken from the compiler's own description.

#include <string>

// "void Foo::bar(int) const" gives "Foo::bar"; "Foo::~Foo()" gives "Foo::~Foo";
// "bool Foo::operator<(const Foo&) const" gives "Foo::operator<". Anonymous
// namespaces are left out, and a lambda is named after the function it is in.
std::u16string functionNameOf(const char* prettyFunction);

#define KIV_FUNCTION_NAME functionNameOf(__PRETTY_FUNCTION__)
