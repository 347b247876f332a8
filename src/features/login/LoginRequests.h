#pragma once

#include "proto/login.pb.h"

struct QRAccountInfo;

/// The requests of the login, filled with what the server wants to know of device, edition and publisher.
namespace login {

moxproto::m_role_auth_tos authRequest(const std::string& account);
moxproto::m_qr_code_auth_tos qrAuthRequest(const QRAccountInfo& account);
moxproto::m_role_add_tos createRoleRequest(std::string name, int sex, int category);

std::string deviceNumber();

}  // namespace login
