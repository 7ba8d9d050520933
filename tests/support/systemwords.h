#pragma once
// The system's words for an error number as the program's messages give them (Qt's,
// qt_error_string): in the language of the translators in force, so a test that compares a
// cause holds whichever texts an earlier test left installed or the program runs with.
#include <QString>

#include <cerrno>

namespace vkt {

inline QString systemWords(int error) { return qt_error_string(error); }

}  // namespace vkt
