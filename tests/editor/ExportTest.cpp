// The export of the first 30 levels: the bytes of a small database against a fixture
// worked out by hand, the refusals, a listener on the loopback address receiving every
// byte, and the failure when nobody listens.
#include "EditorTestSupport.h"

#include "data/Titles.h"
#include "editor/LevelExport.h"
#include "platform/Text.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>

using namespace lv;
using namespace lv::test;

namespace {

// Thirty is the smallest number of levels the export takes. A record with no items encodes to five
// bytes (time in two, interval in one, two counts), so levels 1 to 29 have a fixed size and the
// tests can work out offsets by hand. Level 0 carries the items, levels 1 and 2 the special
// intervals.
std::vector<LevelRecord> thirty() {
    std::vector<LevelRecord> v(30);
    for (auto& r : v) {
        r.time = 60;
        r.bonusIntervalMin = 0;
        r.bonusIntervalMax = 0;
    }
    // Level 0: a gold-rimmed sphere at (100, 50) and a colour-7 sphere with ColorSpread.
    v[0].time = 0x12345;
    v[0].bonusIntervalMin = 30;
    v[0].bonusIntervalMax = 40;
    // The second sphere sits a tenth of a pixel inside the bottom right corner to show how
    // positions are scaled: they are multiplied by 0.8 and cut, not rounded. 649.9 * 0.8 = 519.92
    // becomes 519, and 599.9 * 0.8 = 479.92 becomes 479.
    v[0].spheres = {ball(100, 50, 3, RimGold), ball(649.9f, 599.9f, 7)};
    v[0].bonuses = {BonusTag::make(1, BonusColorSpread, 0)};
    v[0].obstacles = {{10, 20, 1}};
    v[0].invObstacles = {{650, 600}};
    v[1].bonusIntervalMin = 200;
    v[1].bonusIntervalMax = 250;
    // An inverted range: the plain mean would be 35, but the expected byte is 0.
    v[2].bonusIntervalMin = 40;
    v[2].bonusIntervalMax = 30;
    return v;
}

// The result points into v, so v has to outlive it and must not grow or shrink while it is in use.
// The tests call this again after each change to their records for that reason.
std::vector<const LevelRecord*> pointers(const std::vector<LevelRecord>& v) {
    std::vector<const LevelRecord*> p;
    for (const auto& r : v)
        p.push_back(&r);
    return p;
}

// A listener on the loopback address. Where it cannot be reached (a network namespace whose
// loopback interface is down) `error` says so, and the tests that need it stop there
// instead of waiting for a connection that can never come.
struct Listener {
    int fd = -1;
    uint16_t port = 0;
    std::string error;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            error = std::string("cannot listen on 127.0.0.1 (is the loopback interface up?): ") +
                    std::strerror(errno);
            return;
        }
        port = ntohs(a.sin_port);
        // Binding works on a loopback interface that is down; only connecting tells.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            error = std::string("cannot connect to 127.0.0.1 (is the loopback interface up?): ") +
                    std::strerror(errno);
        else
            ::close(::accept(fd, nullptr, nullptr));
        ::close(probe);
    }
    ~Listener() {
        if (fd >= 0)
            ::close(fd);
    }
    // The bytes of one connection; a sender that does not come, or stalls, within the
    // limit ends the wait with what arrived.
    std::vector<uint8_t> receiveAll() {
        constexpr int kLimitMs = 10000;
        std::vector<uint8_t> got;
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, kLimitMs) != 1)
            return got;
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0)
            return got;
        uint8_t buf[4096];
        pollfd reading{c, POLLIN, 0};
        ssize_t n = 0;
        while (::poll(&reading, 1, kLimitMs) == 1 && (n = ::recv(c, buf, sizeof buf, 0)) > 0)
            got.insert(got.end(), buf, buf + n);
        ::close(c);
        return got;
    }
};

} // namespace

TEST(LevelExport, BytesOfASmallDatabase) {
    const auto records = thirty();
    const LevelExport e = buildLevelExport(pointers(records));
    ASSERT_EQ(e.refusal, LevelExport::Refusal::None);
    // A position takes three bytes: twelve bits of y, then twelve bits of x. y 40 is 0x028 and x
    // 80 is 0x050, giving 02 80 50. The first count covers both kinds of obstacle, one of each
    // here, and the sphere with a bonus is two bytes longer than the one without.
    const std::vector<uint8_t> level0 = {
        0x23, 0x45,                               // time, low 16 bits of 0x12345
        35,                                       // interval (30 + 40) / 2
        2,    2,                                  // two obstacles, two spheres
        3,    0x01, 0x02, 0x80, 0x50,             // colour 3; rim bit, y 40, x 80
        5,    0x02, 0x1D, 0xF2, 0x07, 0xFF, 0xFF, // colour 7 as 5; ColorSpread; x 519, y 479
        0x00, 0x01, 0x00, 0x08,                   // obstacle (10, 20): x 8, y 16
        0x00, 0x1E, 0x02, 0x08,                   // indestructible (650, 600): x 520, y 480
    };
    ASSERT_GE(e.bytes.size(), level0.size());
    EXPECT_EQ(std::vector<uint8_t>(e.bytes.begin(), e.bytes.begin() + long(level0.size())), level0);
    // Then level 1 (interval 125), level 2 (max below min: 0), the rest 60 s and 0.
    const size_t l1 = level0.size();
    // The interval is the third byte of a level, hence + 2; the next level starts five bytes
    // later.
    EXPECT_EQ(e.bytes[l1 + 2], 125);
    EXPECT_EQ(e.bytes[l1 + 5 + 2], 0);
    // 25 bytes for level 0 and 29 * 5 = 145 for the others make 170.
    EXPECT_EQ(e.bytes.size(), level0.size() + 29 * 5);
}

TEST(LevelExport, Refusals) {
    auto records = thirty();
    records.pop_back();
    EXPECT_EQ(buildLevelExport(pointers(records)).refusal, LevelExport::Refusal::TooFewLevels);
    records = thirty();
    // One more than a count byte can hold.
    records[7].spheres.assign(256, ball(100, 100, 0));
    auto e = buildLevelExport(pointers(records));
    EXPECT_EQ(e.refusal, LevelExport::Refusal::TooMuchSpheres);
    EXPECT_EQ(e.level, 7u);
    EXPECT_TRUE(e.bytes.empty());
    records = thirty();
    // Both obstacle kinds share one count byte, so 200 + 56 = 256 is refused although each list
    // would fit alone. Taking one away leaves 255, the largest count that passes.
    records[3].obstacles.assign(200, ObstacleRecord{});
    records[3].invObstacles.assign(56, PointRecord{});
    EXPECT_EQ(buildLevelExport(pointers(records)).refusal, LevelExport::Refusal::TooMuchBarriers);
    records[3].invObstacles.pop_back();
    EXPECT_EQ(buildLevelExport(pointers(records)).refusal, LevelExport::Refusal::None);
}

TEST(LevelExport, ListenerReceivesTheWholeArray) {
    const auto records = thirty();
    Listener listener;
    if (!listener.error.empty())
        FAIL() << listener.error;
    std::vector<uint8_t> got;
    std::thread t([&] { got = listener.receiveAll(); });
    LogCapture log;
    MessageBoxRecorder boxes;
    EXPECT_TRUE(exportToFlash(pointers(records), listener.port, 0));
    t.join();
    EXPECT_EQ(got, buildLevelExport(pointers(records)).bytes);
    EXPECT_TRUE(boxes.boxes().empty());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              u"ExportToFlash() bytes = 35 69 35 2 2 3 1 2 -128 80 5 2 29 -14 7 -1 -1 0 1 0 8 0 30 2 ");
    EXPECT_EQ(lines[1], formatU16(u"ExportToFlash() - %u bytes sent (arr len = %u)", unsigned(got.size()),
                                  unsigned(got.size())));
}

TEST(LevelExport, NobodyListeningIsAFailure) {
    const auto records = thirty();
    uint16_t port = 0;
    {
        Listener gone; // a port that was free a moment ago
        if (!gone.error.empty())
            FAIL() << gone.error;
        port = gone.port;
    }
    LogCapture log;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(exportToFlash(pointers(records), port, 0));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, u"Failed to connect to LevelSink");
    EXPECT_EQ(log.lines().back(), u"ExportToFlash() - failed to connect to LevelSink");
}

TEST(LevelExport, TooFewLevelsSendsNothing) {
    auto records = thirty();
    records.resize(3);
    // With a listener present a connection would succeed, so the one message box has to come from
    // the level count.
    Listener listener;
    LogCapture log;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(exportToFlash(pointers(records), listener.port, 0));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, u"Too few levels to export");
    EXPECT_EQ(boxes.boxes()[0].caption, u"Error");
}

// The message box speaks the table's language; the log keeps its own words.
TEST(LevelExport, RefusalsAndFailuresShowTheTableText) {
    Titles titles{Titles::NoFile{}};
    ASSERT_EQ(Titles::instance(), &titles);
    titles.parse(u"editor_ExportTooFewLevels = \"Zu wenige Level\"\n"
                 u"editor_ExportNoConnection = \"Keine Verbindung\"\n"
                 u"editor_CaptionError = \"Fehler\"");
    auto records = thirty();
    {
        records.resize(3);
        Listener listener;
        LogCapture log;
        MessageBoxRecorder boxes;
        EXPECT_FALSE(exportToFlash(pointers(records), listener.port, 0));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, u"Zu wenige Level");
        EXPECT_EQ(boxes.boxes()[0].caption, u"Fehler");
        EXPECT_EQ(log.lines().back(), u"ExportToFlash() - Too few levels to export (3)");
    }
    records = thirty();
    uint16_t port = 0;
    {
        Listener gone;
        if (!gone.error.empty())
            FAIL() << gone.error;
        port = gone.port;
    }
    LogCapture log;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(exportToFlash(pointers(records), port, 0));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, u"Keine Verbindung");
    EXPECT_EQ(log.lines().back(), u"ExportToFlash() - failed to connect to LevelSink");
}

// Gives the fixture's database the 30 levels the export needs.
class EditorExport : public EditorTest {
    uint32_t levelCount() const override { return 30; }
};

TEST_F(EditorExport, CtrlSSendsTheDatabase) {
    open({});
    Listener listener;
    if (!listener.error.empty())
        FAIL() << listener.error;
    host_.port = listener.port;
    std::vector<uint8_t> got;
    std::thread t([&] { got = listener.receiveAll(); });
    key('S', {VK_CONTROL});
    t.join();
    EXPECT_EQ(got.size(), 30u * 5u);
}

namespace {

// Runs lvtool; returns its exit status, stderr in err.
int lvtool(const std::string& args, std::string& err) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string errFile =
        std::filesystem::temp_directory_path() / ("lv_export_err_" + std::to_string(::getpid()));
    // The command goes through the shell. The program and error paths are quoted here; args is
    // passed on as it is, so callers quote their own paths.
    const std::string command = std::string("'") + LV_GAME_DIR "/lvtool' " + args + " 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::ostringstream s;
    s << in.rdbuf();
    err = s.str();
    std::filesystem::remove(errFile);
    // -1 stands for a tool that did not exit by itself, for example one ended by a signal, and so
    // differs from the 0 and 1 the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Little-endian UTF-16 with its byte order mark. Each character simply gets a zero high byte ('N'
// becomes 4E 00), which is right for ASCII input only.
void writeUtf16(const std::filesystem::path& path, const std::string& ascii) {
    std::ofstream out(path, std::ios::binary);
    out << '\xFF' << '\xFE';
    for (char c : ascii)
        out << c << '\0';
}

} // namespace

TEST_F(EditorExport, LvtoolWritesTheSameBytesAndTheSameRefusal) {
    ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build the lvtool target first";
    LevelRecord r = LevelsDatabase::defaultRecord();
    r.spheres = {ball(100, 50, 7, RimGold), ball(300, 300, 2)};
    r.bonuses = {BonusTag::make(0, BonusMagicSphere, 0)};
    open({r});
    const std::filesystem::path out = dir_ / "export.bin";
    std::string err;
    // Without its game.ini the folder has one level: refused, nothing written.
    EXPECT_EQ(lvtool("export levels '" + dir_.string() + "' '" + out.string() + "'", err), 1);
    EXPECT_NE(err.find("Too few levels to export"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(out));
    writeUtf16(dir_ / "system" / "game.ini", "NumLevels = 30\r\n");
    EXPECT_EQ(lvtool("export levels '" + dir_.string() + "' '" + out.string() + "'", err), 0) << err;
    // The expected bytes come from the fixture's own open database, while the tool read the same
    // folder from disk; equal output shows that both paths load and encode alike.
    std::vector<const LevelRecord*> records;
    for (uint32_t i = 0; i < database_->count(); ++i)
        records.push_back(database_->record(i));
    const std::vector<uint8_t> expected = buildLevelExport(records).bytes;
    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.at(5), 5); // colour 7 written as 5, as the editor keeps it
}
