#pragma once
// The errors of the handicap calculation: an entry that is not a number, and
// the failures of the arithmetic. Their texts are in core/error_messages.h.

#include "base/exception.h"

// A text that is not a number.
DECLARE_EXCEPTION_CLASS(EConvertError, Exception);
// Faults of the processor or its arithmetic.
DECLARE_EXCEPTION_CLASS(EExternal, Exception);
DECLARE_EXCEPTION_CLASS(EMathError, EExternal);
DECLARE_EXCEPTION_CLASS(EZeroDivide, EMathError);
DECLARE_EXCEPTION_CLASS(EInvalidOp, EMathError);
DECLARE_EXCEPTION_CLASS(EOverflow, EMathError);
