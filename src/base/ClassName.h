#pragma once

#include <string>
#include <typeinfo>

/// The name of a class as it is written, without its namespaces.
std::string classNameOf(const std::type_info& type);
