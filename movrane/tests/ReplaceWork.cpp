// One move or copy from the command line, a replace answered Yes, for tests that kill it at a chosen
// system call or follow its steps on the disk:
//   jx_replace_work move <from> <to> [across]   (across: as if the two lay on different file systems)
//   jx_replace_work move <from> <to> into-made  (across, into the folder <to> made just before, as a
//                                                folder move makes its destination)
//   jx_replace_work copy <from> <to> [across]
//   jx_replace_work finish                      (what the start does with the replaces a killed run left)
//   jx_replace_work none                        (its start alone, for counting the calls it makes)
// Writes the text of every box it is shown, and ends with the operation's result, 0 for success;
// the start's work with what it told, and the number of replaces it could not finish yet.

#include "movrane/ReplacedFile.h"
#include "movrane/clsMovrane.h"
#include "platform/files/FileFaults.h"
#include "platform/ui/MessagePresenter.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

class AnswersYes final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        std::puts(request.text.toUtf8().constData());
        return platform::MessageResult::kYes;
    }
    void beep() override {}
};

} // namespace

int main(int argc, char** argv)
{
    AnswersYes presenter;
    platform::setMessagePresenter(&presenter);
    if (argc == 2 && std::strcmp(argv[1], "finish") == 0) {
        const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
        for (const QString& told : finished.told)
            std::puts(told.toUtf8().constData());
        std::fflush(stdout);
        return static_cast<int>(finished.kept.size());
    }
    const bool moving = argc >= 4 && std::strcmp(argv[1], "move") == 0;
    if (!moving && !(argc >= 4 && std::strcmp(argv[1], "copy") == 0))
        return argc == 2 && std::strcmp(argv[1], "none") == 0 ? 0 : 2;
    const bool intoMade = argc == 5 && std::strcmp(argv[4], "into-made") == 0;
    if (intoMade || (argc == 5 && std::strcmp(argv[4], "across") == 0))
        platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
    const QString from = QFile::decodeName(argv[2]);
    const QString to = QFile::decodeName(argv[3]);
    if (intoMade && !QDir().mkdir(to))
        return 2;
    using platform::kFalse;
    using platform::kTrue;
    const clsMovrane movrane;
    // No progress window, folders included, asking before a replace, no free name, failures told.
    const std::int32_t result = moving ? movrane.MovraneMove(0, from, to, kFalse, kTrue, kTrue, kFalse, kTrue)
                                       : movrane.MovraneCopy(0, from, to, kFalse, kTrue, kTrue, kFalse, kTrue);
    std::fflush(stdout);
    return result;
}
