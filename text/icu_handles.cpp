/*
 * Closes each kind of ICU object with its own function when the handle that owns it lets go.
 */
#include "icu_handles.h"

#include <unicode/ubrk.h>
#include <unicode/ucnv.h>
#include <unicode/utext.h>

namespace uyum::text {

void IcuClose::operator()(UBreakIterator* b) const { ubrk_close(b); }
void IcuClose::operator()(UConverter* c) const { ucnv_close(c); }
void IcuClose::operator()(UText* t) const { utext_close(t); }

}  // namespace uyum::text
