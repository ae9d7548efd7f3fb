#include "players/UserProfile.h"

#include "data/FileStream.h"
#include "data/MemoryStream.h"
#include "data/PlayerFile.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/UserProfileManager.h"

#include <system_error>

namespace lv {
namespace {

std::u16string streamName(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

} // namespace

UserProfile::UserProfile(UserProfileManager& manager, std::u16string name, std::filesystem::path folder,
                         bool fullscreenDefault)
    : manager_(manager), name_(std::move(name)), folder_(std::move(folder)) {
    if (name_.empty())
        name_ = u"Player";
    if (name_.size() > kProfileNameMax)
        name_.resize(kProfileNameMax);
    // Taken after the fallback and the cut, because removeFolder later compares the folder's last
    // part with this name.
    folderName_ = name_;
    header_.fullscreen = fullscreenDefault;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        std::filesystem::create_directory(folder_, ec);
        return;
    }
    readHead();
}

void UserProfile::readHead() {
    std::string bytes;
    if (readPlayerFile(progressPath(), bytes, u"UserProfile()") != PlayerFileRead::Read)
        return;
    MemoryStream in(std::move(bytes), streamName(progressPath()));
    ProgressHeader header = header_;
    uint8_t completed = 0;
    if (readProgressHeader(in, header)) {
        header_ = header;
        if (in.read(&completed, 1) == 1)
            gameCompleted_ = completed != 0;
    }
}

bool UserProfile::loadProfile() {
    manager_.setLoading(true);
    // A progress file that exists but cannot be read starts a new game in memory only:
    // the file is kept from being saved over (PlayerFile.h).
    std::string bytes;
    const bool read =
        readPlayerFile(progressPath(), bytes, u"UserProfile::loadProfile()") == PlayerFileRead::Read;
    MemoryStream in(std::move(bytes), streamName(progressPath()));
    if (read) {
        ProgressHeader header = header_;
        readProgressHeader(in, header);
        header_ = header;
        uint8_t completed = gameCompleted_ ? 1 : 0;
        if (in.read(&completed, 1) == 1 && (completed != 0) != gameCompleted_)
            logFormat(u"UserProfile::loadProfile() %s - game completed flag differs", name_.c_str());
    }
    // The options first: the sound and the display mode come before the game's state.
    if (ProfileOptionsHost* host = manager_.optionsHost_)
        host->applyProfileOptions(*this, manager_.editorMode_);
    bool ok = false;
    if (read)
        ok = manager_.sections_.read(in, manager_.editorMode_);
    else
        manager_.sections_.reset();
    manager_.sections_.afterLoaded();
    manager_.setLoading(false);
    return ok;
}

bool UserProfile::saveProfile() {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        logLine(u"UserProfile::saveProfile() - warning! user directory was not found");
        std::filesystem::create_directory(folder_, ec);
        if (!std::filesystem::is_directory(folder_, ec)) {
            logLine(u"UserProfile::saveProfile() - failed to create user directory; profile was not saved");
            return false;
        }
    }
    // The host puts the live options into header_, so this has to come before the header is
    // written below.
    if (ProfileOptionsHost* host = manager_.optionsHost_)
        host->collectProfileOptions(*this);
    // The whole file is built first, so that it reaches the disk in one write.
    MemoryStream bytes;
    const uint8_t completed = gameCompleted_ ? 1 : 0;
    writeProgressHeader(bytes, header_);
    bytes.write(&completed, 1);
    manager_.sections_.write(bytes, manager_.editorMode_);
    FileStream out(streamName(progressPath()), FileStream::ModeWrite);
    bool ok = out.isOpen() && out.write(bytes.bytes().data(), bytes.getSize()) == bytes.getSize();
    // The old file stays in place unless every byte of the new one reached the disk.
    ok = out.close() && ok;
    if (!ok)
        logFormat(u"UserProfile::saveProfile() - failed to save %s profile", name_.c_str());
    return ok;
}

} // namespace lv
