/*
 * Keeps each secret as the whole content of a file of that name in the writable folder's
 * "credentials"; find gives what store wrote.
 */
#include "platform/storage/Credentials.h"

#include "platform/Files.h"

namespace Credentials {
namespace {

std::filesystem::path fileOf(std::string_view name) {
    return Files::getInstance().writableFolder() / "credentials" / name;
}

}  // namespace

std::optional<std::string> find(std::string_view name) {
    return files::read(fileOf(name));
}

bool store(std::string_view name, std::string_view secret) {
    return files::write(fileOf(name), secret, files::Access::OwnerOnly);
}

}  // namespace Credentials
