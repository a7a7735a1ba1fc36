#pragma once
// What the quick test's result card shows, all supplied by the caller: speeds already in the
// unit shown, the length, the record flag and the rank. The card is drawn off screen only, into
// the image the result copies to the clipboard.

#include "model/counter/TestRank.h"
#include "model/practice/TypingTest.h"

#include <QString>

namespace fingora {

struct TestShareCard {
    int value = 0;
    QString unit;
    int accuracy = 0;
    int peak = 0;
    int durationSec = 60;
    bool isNewRecord = false;
    TestRank rank = TestRank::beginner;

    // "15 s", "1 min".
    QString durLabel() const { return TypingTest::durationLabel(durationSec); }
};

} // namespace fingora
