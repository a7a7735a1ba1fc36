// What other programs hand over on the session bus, as the handlers receive it: a coach preview's
// object, and input-method frameworks' engine and layout names. Fields are separated by NUL bytes.

#include "FuzzApplication.h"
#include "model/app/CoachPreviewRequest.h"
#include "platform/linux/x11/InputSourceIdentity.h"

#include <QVariant>

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    QList<QByteArray> fields = fuzz::bytesOf(data, size).split('\0');
    while (fields.size() < 4)
        fields << QByteArray();
    const QString object = QString::fromUtf8(fields[0]);
    (void)CoachPreviewRequest::fromObject(QVariant(object));
    (void)CoachPreviewRequest::fromObject(QVariant(fields[0]));
    const QString framework = QString::fromUtf8(fields[1]);
    const QString engine = QString::fromUtf8(fields[2]);
    (void)InputSourceIdentity::layoutOfEngine(framework, engine);
    (void)InputSourceIdentity::forEngine(framework, engine);
    (void)InputSourceIdentity::forLayout(engine, QString::fromUtf8(fields[3]));
    return 0;
}
