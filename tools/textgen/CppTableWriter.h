#pragma once
// Turns the text table's sources into C++: the StringId enumeration and one
// source file with the key names, every distinct text once, and the eight rows
// as constant arrays of pointers into those texts.

#include "text/TextTableReader.h"

#include <string>

// text/StringId.h: one enumerator STR_<key> per keyed slot, valued by its slot.
std::string writeStringIdHeader(const TextTableSource& table);

// text/TextTables.cpp: the definitions that text/TextTables.h declares.
std::string writeTextTablesSource(const TextTableSource& table);
