/*
 * Runs Firebird service-manager actions. The put helpers write parameter items: a tag, then a
 * little-endian length and the bytes, or a 4-byte value. run attaches to the service manager with
 * the credentials, starts one request, reads its text output until none is left, and detaches,
 * including when an error is thrown. nbackup, nrestore and validate each build one action request
 * and pass it to run.
 */
#include "services.h"

#include <algorithm>

#include "status.h"

namespace db {
namespace {

void putString(QByteArray& spb, char tag, const QByteArray& value) {
    spb.append(tag);
    // The length is two little-endian bytes and is capped at 65535: a 300-byte value gets 0x2C
    // 0x01.
    const auto size = static_cast<quint16>(std::min<qsizetype>(value.size(), 65535));
    spb.append(static_cast<char>(size & 0xff));
    spb.append(static_cast<char>(size >> 8));
    spb.append(value.left(size));
}

void putInt(QByteArray& spb, char tag, quint32 value) {
    spb.append(tag);
    // Least significant byte first: 5 becomes 05 00 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        spb.append(static_cast<char>((value >> shift) & 0xff));
}

void putAttachString(QByteArray& spb, char tag, const QByteArray& value) {
    spb.append(tag);
    // Attach items carry a single length byte, so values are cut to 255 bytes.
    spb.append(static_cast<char>(std::min<qsizetype>(value.size(), 255)));
    spb.append(value.left(255));
}

// Reads the service's text output until the service has ended.
QString drain(isc_svc_handle* handle) {
    const char request[] = {isc_info_svc_line};
    QByteArray output;
    char buffer[16384];
    for (;;) {
        ISC_STATUS_ARRAY status{};
        isc_service_query(status, handle, nullptr, 0, nullptr, sizeof request, request,
                          sizeof buffer, buffer);
        detail::check(status);
        const char* p = buffer;
        // Any reply other than a line item, such as the end marker, stops the loop.
        if (*p != isc_info_svc_line) break;
        ++p;
        // The two bytes after the tag give the line's length in little-endian order.
        const auto length = static_cast<unsigned short>(isc_vax_integer(p, 2));
        p += 2;
        // An empty line means the service has nothing more to send.
        if (length == 0) break;
        output.append(p, length);
        output.append('\n');
    }
    return QString::fromUtf8(output).trimmed();
}

}  // namespace

Services::Services(const QString& host, const QString& user, const QString& password)
    : host_(host), user_(user), password_(password) {}

QString Services::run(const QByteArray& request) const {
    // An empty host gives "service_mgr" for the in-process engine, and "server/3051" gives
    // "server/3051:service_mgr".
    const QByteArray name =
        (host_.isEmpty() ? QString() : host_ + QLatin1Char(':')).toUtf8() + "service_mgr";
    QByteArray spb;
    spb.append(static_cast<char>(isc_spb_version));
    spb.append(static_cast<char>(isc_spb_current_version));
    putAttachString(spb, isc_spb_user_name, user_.toUtf8());
    putAttachString(spb, isc_spb_password, password_.toUtf8());
    // This item is followed by a zero length byte; it sets UTF-8 file names, which matches the
    // toUtf8() encoding of the paths in the requests.
    spb.append(static_cast<char>(isc_spb_utf8_filename));
    spb.append(static_cast<char>(0));

    ISC_STATUS_ARRAY status{};
    isc_svc_handle handle = 0;
    isc_service_attach(status, static_cast<unsigned short>(name.size()), name.constData(), &handle,
                       static_cast<unsigned short>(spb.size()), spb.constData());
    detail::check(status);
    QString output;
    try {
        isc_service_start(status, &handle, nullptr, static_cast<unsigned short>(request.size()),
                          request.constData());
        detail::check(status);
        output = drain(&handle);
    } catch (...) {
        ISC_STATUS_ARRAY ignored{};
        isc_service_detach(ignored, &handle);
        throw;
    }
    isc_service_detach(status, &handle);
    return output;
}

void Services::nbackup(const QString& database, const QString& backupFile) const {
    QByteArray request;
    request.append(static_cast<char>(isc_action_svc_nbak));
    putString(request, isc_spb_dbname, database.toUtf8());
    putString(request, isc_spb_nbk_file, backupFile.toUtf8());
    // Level 0 means a full copy that does not depend on any earlier backup.
    putInt(request, isc_spb_nbk_level, 0);
    putInt(request, isc_spb_options, isc_spb_nbk_no_triggers);
    run(request);
}

void Services::nrestore(const QString& backupFile, const QString& database) const {
    QByteArray request;
    request.append(static_cast<char>(isc_action_svc_nrest));
    putString(request, isc_spb_dbname, database.toUtf8());
    putString(request, isc_spb_nbk_file, backupFile.toUtf8());
    run(request);
}

QString Services::validate(const QString& database) const {
    QByteArray request;
    request.append(static_cast<char>(isc_action_svc_repair));
    putString(request, isc_spb_dbname, database.toUtf8());
    // Both the validate and full option bits are combined in one options item, and the service's
    // text output is returned as the report.
    putInt(request, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
    return run(request);
}

}  // namespace db
