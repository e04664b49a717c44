// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/NetworkRateDownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>
#include <clocale>
#include <optional>
#include <utility>

#include "platform/Version.h"

namespace kursomatik {
namespace {

// As every message of the program quotes a name; the module links no other part of it.
std::string quoted(const QString& text) {
    return "„" + text.toStdString() + "“";
}

bool isLoopback(const QUrl& url) {
    const QString host = url.host();
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

// https only; plain http only to this machine, where nobody can read or change it on the way.
Status sourceAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "https" && scheme != "http"))
        return Status::fail("Die Kursquelle " + quoted(url.toString()) +
                            " ist keine Internetadresse. Bitte kursquelle in den Einstellungen prüfen.");
    if (scheme == "http" && !isLoopback(url))
        return Status::fail("Die Kursquelle " + quoted(url.toString()) +
                            " ist unverschlüsselt (http). Kursomatik holt Kurse nur über https.");
    return Status::ok();
}

// Why the server's certificate was not accepted, in the user's words.
std::string certificateProblem(const QList<QSslError>& errors) {
    for (const QSslError& error : errors) {
        switch (error.error()) {
            case QSslError::HostNameMismatch:
                return "das Zertifikat gilt für einen anderen Namen";
            case QSslError::CertificateExpired:
                return "das Zertifikat ist abgelaufen";
            case QSslError::CertificateNotYetValid:
                return "das Zertifikat ist noch nicht gültig";
            case QSslError::SelfSignedCertificate:
            case QSslError::SelfSignedCertificateInChain:
            case QSslError::UnableToGetLocalIssuerCertificate:
            case QSslError::UnableToGetIssuerCertificate:
            case QSslError::CertificateUntrusted:
                return "das Zertifikat stammt von keiner vertrauenswürdigen Stelle";
            default:
                break;
        }
    }
    return errors.isEmpty()
               ? "die Verschlüsselung wurde nicht vereinbart"
               : "das Zertifikat ist ungültig (" + errors.first().errorString().toStdString() + ")";
}

class QtRateDownload final : public RateDownload {
  public:
    void start(const DownloadRequest& request, Progress progress, Done done) override {
        cancel();
        progress_ = std::move(progress);
        done_ = std::move(done);
        const QUrl url(QString::fromStdString(request.url));
        host_ = quoted(url.host());
        seconds_ = request.seconds;
        if (Status allowed = sourceAllowed(url); !allowed) return finishSoon(allowed);
        QNetworkRequest asked(url);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (!request.caFile.empty()) {
            const QString caFile = QString::fromStdString(request.caFile);
            const QList<QSslCertificate> extra =
                QSslCertificate::fromPath(caFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
            if (extra.isEmpty())
                return finishSoon(Status::fail("Die Zertifikatsdatei " + quoted(caFile) +
                                               " (kurszertifikate) fehlt oder enthält kein Zertifikat im "
                                               "PEM-Format."));
            tls.addCaCertificates(extra);
        }
        asked.setSslConfiguration(tls);
        asked.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::UserVerifiedRedirectPolicy);
        asked.setMaximumRedirectsAllowed(5);
        asked.setRawHeader("User-Agent", QByteArray("Kursomatik/") + kVersion);
        if (!request.etag.empty())
            asked.setRawHeader("If-None-Match", QByteArray::fromStdString(request.etag));
        if (!request.lastModified.empty())
            asked.setRawHeader("If-Modified-Since", QByteArray::fromStdString(request.lastModified));
        if (manager_ == nullptr) {
            // The system's proxy: the desktop's settings and http_proxy/https_proxy/no_proxy.
            QNetworkProxyFactory::setUseSystemConfiguration(true);
            manager_ = std::make_unique<QNetworkAccessManager>();
        }
        body_.clear();
        reply_ = manager_->get(asked);
        QObject::connect(reply_, &QNetworkReply::redirected, reply_, [this](const QUrl& target) {
            if (target.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0) {
                emit reply_->redirectAllowed();
                return;
            }
            stop(Status::fail("Die Kursquelle leitet auf " + quoted(target.toString()) +
                              " um, eine unverschlüsselte Adresse. Kursomatik folgt nur https-Adressen."));
        });
        QObject::connect(reply_, &QNetworkReply::sslErrors, reply_,
                         [this](const QList<QSslError>& errors) { sslErrors_ = errors; });
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { take(); });
        QObject::connect(reply_, &QNetworkReply::downloadProgress, reply_,
                         [this](qint64 received, qint64 total) {
                             if (progress_) progress_(received, total);
                         });
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { finished(); });
        timer_.start(seconds_ * 1000);
    }

    QtRateDownload() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (early_) return stop(*std::exchange(early_, std::nullopt));
            stop(Status::fail(host_ + " hat nicht innerhalb von " + std::to_string(seconds_) +
                              " Sekunden geantwortet (kurszeit). Bitte später noch einmal versuchen."));
        });
    }

    void cancel() override {
        timer_.stop();
        early_.reset();
        if (reply_ != nullptr) {
            QNetworkReply* reply = reply_;
            reply_ = nullptr;
            QObject::disconnect(reply, nullptr, reply, nullptr);
            reply->abort();
            reply->deleteLater();
        }
        done_ = nullptr;
    }

    ~QtRateDownload() override { cancel(); }

  private:
    // Reads what has come; more than a rate file can be ends the request.
    void take() {
        const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
        body_ += reply_->readAll().toStdString();
        if (body_.size() > kRateDownloadLimit ||
            (announced.isValid() && announced.toULongLong() > kRateDownloadLimit)) {
            stop(Status::fail(
                "Die Antwort von " + host_ +
                    " ist größer als 2 MiB; eine Kursdatei ist viel kleiner. Bitte kursquelle prüfen.",
                Cause::TooLarge));
        }
    }

    void finished() {
        take();
        if (reply_ == nullptr) return;  // stopped while taking
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply_->error();
        if (error != QNetworkReply::NoError) return stop(Status::fail(failureText(error, status)));
        const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && body_.size() < announced.toULongLong())
            return stop(
                Status::fail("Die Verbindung zu " + host_ + " brach ab, bevor die Datei vollständig war."));
        DownloadAnswer answer;
        answer.notModified = status == 304;
        if (status != 200 && !answer.notModified)
            return stop(Status::fail(
                host_ + " antwortete mit dem HTTP-Status " + std::to_string(status) + " " +
                reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString() +
                " statt mit einer Kursdatei."));
        answer.body = std::move(body_);
        answer.etag = reply_->rawHeader("ETag").toStdString();
        answer.lastModified = reply_->rawHeader("Last-Modified").toStdString();
        stop(std::move(answer));
    }

    std::string failureText(QNetworkReply::NetworkError error, int status) const {
        switch (error) {
            case QNetworkReply::HostNotFoundError:
                return "Der Name " + host_ +
                       " wurde nicht gefunden. Ist der Rechner mit dem Internet verbunden, und stimmt "
                       "kursquelle?";
            case QNetworkReply::ConnectionRefusedError:
                return host_ + " hat die Verbindung abgelehnt.";
            case QNetworkReply::RemoteHostClosedError:
                return "Die Verbindung zu " + host_ + " brach ab, bevor die Datei vollständig war.";
            case QNetworkReply::TimeoutError:
                return host_ + " hat nicht innerhalb von " + std::to_string(seconds_) +
                       " Sekunden geantwortet (kurszeit).";
            case QNetworkReply::SslHandshakeFailedError:
                return "Die sichere Verbindung zu " + host_ +
                       " ist gescheitert: " + certificateProblem(sslErrors_) +
                       ". Ein Firmennetz, das Verbindungen prüft, nennt sein Zertifikat in kurszertifikate.";
            case QNetworkReply::ProxyAuthenticationRequiredError:
                return "Der Proxy verlangt eine Anmeldung (407). Bitte Benutzer und Passwort in https_proxy "
                       "angeben (http://benutzer:passwort@proxy:port) oder einen Proxy ohne Anmeldung "
                       "wählen.";
            case QNetworkReply::ProxyConnectionRefusedError:
            case QNetworkReply::ProxyConnectionClosedError:
            case QNetworkReply::ProxyNotFoundError:
            case QNetworkReply::ProxyTimeoutError:
                return "Der Proxy für " + host_ +
                       " ist nicht erreichbar. Bitte die Proxy-Einstellungen prüfen.";
            case QNetworkReply::NetworkSessionFailedError:
            case QNetworkReply::TemporaryNetworkFailureError:
            case QNetworkReply::UnknownNetworkError:
                return "Keine Verbindung zum Netz: " + host_ + " ist nicht erreichbar.";
            default:
                if (status > 0)
                    return host_ + " antwortete mit dem HTTP-Status " + std::to_string(status) + " " +
                           reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute)
                               .toString()
                               .toStdString() +
                           " statt mit einer Kursdatei.";
                return "Die Kurse konnten nicht von " + host_ + " geholt werden (" +
                       reply_->errorString().toStdString() + ").";
        }
    }

    // Ends the request with this outcome, reported from the event loop.
    void stop(Result<DownloadAnswer> outcome) {
        Done done = std::move(done_);
        cancel();
        if (done) done(std::move(outcome));
    }

    // A failure found before asking, reported from the event loop as every other outcome.
    void finishSoon(Status failure) {
        early_ = std::move(failure);
        timer_.start(0);
    }

    std::unique_ptr<QNetworkAccessManager> manager_;
    QTimer timer_;  // the time the whole request may take
    std::optional<Status> early_;
    QNetworkReply* reply_ = nullptr;
    QList<QSslError> sslErrors_;
    std::string body_;
    std::string host_;
    int seconds_ = kDefaultRateSourceSeconds;
    Progress progress_;
    Done done_;
};

}  // namespace

std::unique_ptr<RateDownload> networkRateDownload() {
    return std::make_unique<QtRateDownload>();
}

Result<DownloadAnswer> downloadNow(const DownloadRequest& request) {
    // Qt's event loop needs an application object; making one sets the C locale from the
    // environment, which the command's number handling must not see.
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kursomatik-rechner";
        static char* argv[] = {name, nullptr};
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        application = std::make_unique<QCoreApplication>(argc, argv);
        std::setlocale(LC_ALL, locale.c_str());
    }
    std::optional<Result<DownloadAnswer>> outcome;
    QEventLoop loop;
    const auto download = networkRateDownload();
    download->start(request, {}, [&](Result<DownloadAnswer> answer) {
        outcome.emplace(std::move(answer));
        loop.quit();
    });
    if (!outcome) loop.exec();
    return std::move(*outcome);
}

}  // namespace kursomatik
