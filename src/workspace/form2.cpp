/*
 * Default clock and random sources for Form2, which tests replace to stay repeatable.
 */
#include "workspace/form2.h"

#include <QRandomGenerator>
#include <QTime>

namespace vkt {

double Form2::defaultSecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

double Form2::defaultUniformRandom() { return QRandomGenerator::global()->generateDouble(); }

}  // namespace vkt
