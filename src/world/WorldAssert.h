#pragma once
// A failed assertion of the world reported with the statement the world's
// rules name, where the checked expression is not written that way in code.

#include "core/ErrorManager.h"

#define KIV_ASSERT_FAILED(statement) \
    ErrorManager::fail(ErrorManager::assertionReport(statement, KIV_FUNCTION_NAME, __FILE__, __LINE__))
