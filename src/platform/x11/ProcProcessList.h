#pragma once
// The running programs the system knows by id, from a scan of /proc: dictation tools of the
// Linux desktop stand in for the Parts' dictation programs, by their process name (or, for a
// script, the script's name).

#include "platform/ports/ProcessList.h"

#include <QHash>
#include <QString>

namespace fingora {

class ProcProcessList final : public ProcessList {
public:
    // `procRoot` is where the process folders are (tests give a folder of their own).
    explicit ProcProcessList(QString procRoot = QStringLiteral("/proc"));

    std::vector<RunningApplication> runningApplications() const override;

    // Linux program name -> the application id the system knows it by.
    static const QHash<QString, QString> &knownPrograms();

private:
    QString m_root;
};

} // namespace fingora
