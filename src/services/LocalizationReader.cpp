#include "services/LocalizationReader.h"

std::string LocalizationReader::Translate(const std::string&, const std::string& fallback) {
    return fallback;
}
