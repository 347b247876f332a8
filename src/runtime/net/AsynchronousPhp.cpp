/*
 * Starts an HTTP GET and turns its response into the one string that the callback takes, so
 * success and failure differ only by the text.
 */
#include "runtime/net/AsynchronousPhp.h"

#include "platform/net/Http.h"

namespace AsynchronousPhp {
namespace {

std::string answerText(const HttpResponse& response) {
    if (response.ok()) return response.body;
    // Without a transport error the status is the reason: 404 gives "error:HTTP 404".
    if (response.error == HttpResponse::Error::None) return "error:HTTP " + std::to_string(response.status);
    return response.error == HttpResponse::Error::BadAddress ? "error:地址无效" : "error:网络连接失败";
}

}  // namespace

void startasynchronousphp(Owner& owner, const std::string& url, std::function<void(const std::string&)> callback) {
    Http::get(owner, {.url = url},
              [callback = std::move(callback)](const HttpResponse& response) { callback(answerText(response)); });
}

}  // namespace AsynchronousPhp
