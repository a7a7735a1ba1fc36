// The key stream's bytes cut into records: every whole frame comes out, whatever stray bytes lie
// before or after it and however the bytes arrive, and a run of bytes that are no frame is
// reported once where it begins. How many bytes were skipped is said once the skipping is over,
// and never more often than every 10 s, on a clock the test moves.

#include "platform/linux/evdev/KeyStreamFrames.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <linux/input.h>

#include <cstring>
#include <vector>

using namespace fingora;

namespace key_stream_frames_test {

namespace {

QByteArray frame(int type, int code, int value, long seconds = 0)
{
    input_event e {};
    e.type = static_cast<__u16>(type);
    e.code = static_cast<__u16>(code);
    e.value = value;
    e.input_event_sec = seconds;
    return QByteArray(KeyStreamFrames::mark, sizeof KeyStreamFrames::mark)
        + QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
}

// A press or release and its report, as a device sends them.
QByteArray key(int code, int value)
{
    return frame(EV_KEY, code, value) + frame(EV_SYN, SYN_REPORT, 0);
}

QString said(const KeyStreamFrames::Piece &piece)
{
    if (piece.kind == KeyStreamFrames::Piece::Kind::gap)
        return QStringLiteral("gap");
    if (piece.record.type == EV_SYN)
        return QStringLiteral("sync %1").arg(piece.record.code);
    return QStringLiteral("key %1 %2").arg(piece.record.code).arg(piece.record.value);
}

// Everything `bytes` holds, arriving `chunk` bytes at a time.
QStringList piecesOf(const QByteArray &bytes, qsizetype chunk)
{
    KeyStreamFrames frames;
    QStringList pieces;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        frames.append(bytes.constData() + at, std::min(chunk, bytes.size() - at));
        while (const auto piece = frames.next(0))
            pieces << said(*piece);
    }
    return pieces;
}

} // namespace

TEST(KeyStreamFrames, EveryWholeFrameComesOutWhateverStrayBytesLieBesideIt)
{
    const QByteArray mark(KeyStreamFrames::mark, sizeof KeyStreamFrames::mark);
    const QByteArray press = key(KEY_A, 1) + key(KEY_A, 0);
    const QStringList pressed {"key 30 1", "sync 0", "key 30 0", "sync 0"};
    // A record whose time happens to hold the mark's bytes.
    long markInTime = 0;
    std::memcpy(&markInTime, KeyStreamFrames::mark, sizeof KeyStreamFrames::mark);
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList pieces;
    };
    const std::vector<Case> cases {
        {"a stray byte before each press", "x" + press + "x" + press + "x" + press,
            QStringList {"gap"} + pressed + QStringList {"gap"} + pressed + QStringList {"gap"}
                + pressed},
        {"a stray byte after each frame",
            frame(EV_KEY, KEY_A, 1) + "x" + frame(EV_SYN, SYN_REPORT, 0) + "x"
                + frame(EV_KEY, KEY_A, 0) + "x" + frame(EV_SYN, SYN_REPORT, 0),
            {"key 30 1", "gap", "sync 0", "gap", "key 30 0", "gap", "sync 0"}},
        {"the first bytes of a mark between reports",
            frame(EV_SYN, SYN_DROPPED, 0) + "FK" + frame(EV_SYN, SYN_REPORT, 0) + "FKE"
                + key(KEY_S, 1),
            {"sync 3", "gap", "sync 0", "gap", "key 31 1", "sync 0"}},
        {"a frame cut short by the next one", frame(EV_KEY, KEY_Z, 1).left(14) + press,
            QStringList {"gap"} + pressed},
        {"a frame cut short three bytes before its end", frame(EV_KEY, KEY_Z, 1).chopped(3) + press,
            QStringList {"gap"} + pressed},
        {"a mark before a record no device sends", mark + QByteArray(24, '\xff') + press,
            QStringList {"gap"} + pressed},
        // Told from a frame cut short by the mark that follows it.
        {"records that hold the mark's bytes",
            frame(EV_KEY, KEY_A, 1, markInTime) + frame(EV_SYN, SYN_REPORT, 0, markInTime)
                + key(KEY_S, 1),
            {"key 30 1", "sync 0", "key 31 1", "sync 0"}},
    };
    for (const Case &c : cases) {
        for (const qsizetype chunk : {qsizetype(1), qsizetype(5), qsizetype(29), c.bytes.size()}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << chunk << " bytes at a time");
            EXPECT_EQ(piecesOf(c.bytes, chunk), c.pieces);
        }
    }
}

// A writer that puts a stray byte before each of 20,000 presses, over 25 s: the count is said
// once the first second passes quietly, then at most every 10 s, and what is left at the stop;
// every byte is counted once.
TEST(KeyStreamFrames, SkippedBytesAreSaidAtMostEveryTenSeconds)
{
    KeyStreamFrames frames;
    const QByteArray press = "x" + key(KEY_A, 1) + key(KEY_A, 0);
    std::vector<std::pair<double, qsizetype>> lines;
    int records = 0;
    const auto take = [&](double now) {
        while (const auto piece = frames.next(now))
            records += piece->kind == KeyStreamFrames::Piece::Kind::record;
        if (const auto bytes = frames.takeLine(now))
            lines.emplace_back(now, *bytes);
    };

    // One press, then quiet: said a second later, not before.
    frames.append(press.constData(), press.size());
    take(0.0);
    take(0.9);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(frames.lineDueAt(), 1.0);
    take(1.0);
    EXPECT_EQ(lines, (std::vector<std::pair<double, qsizetype>> {{1.0, 1}}));

    // 20,000 presses from 2 s to 27 s, one every 1.25 ms, the clock looked at after each.
    lines.clear();
    double now = 2.0;
    for (int i = 0; i < 20000; ++i, now += 0.00125) {
        frames.append(press.constData(), press.size());
        take(now);
    }
    EXPECT_EQ(records, 4 * 20001);
    // 10 s after the first unsaid byte: no line came in the 10 s before either.
    const std::vector<std::pair<double, qsizetype>> expected {{12.0, 8000}, {22.0, 8000}};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].first, expected[i].first, 0.01);
        EXPECT_NEAR(lines[i].second, expected[i].second, 10);
    }
    const auto rest = frames.takeRemainder(now);
    ASSERT_TRUE(rest);
    EXPECT_EQ(lines[0].second + lines[1].second + *rest, 20000);
    EXPECT_FALSE(frames.lineDueAt()) << "nothing waits once all was said";
}

} // namespace key_stream_frames_test
