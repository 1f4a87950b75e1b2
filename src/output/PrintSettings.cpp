/*
 * Defines the cards marker and the single settings instance, made on first use.
 */
#include "output/PrintSettings.h"

namespace output {

const char* const PrintSettings::kPosWithCards = "POSSCHEDE";

PrintSettings& PrintSettings::instance() {
    static PrintSettings settings;
    return settings;
}

}  // namespace output
