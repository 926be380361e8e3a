#include "rules/MapRules.h"

int MapRules::SagaIndex(int mapNumber) { return IsMap(mapNumber) ? (mapNumber - 1) / kMapsPerSaga : 0; }

int MapRules::MapPosition(int mapNumber) { return mapNumber - 1 - kMapsPerSaga * SagaIndex(mapNumber); }

const char* MapRules::SagaCode(int sagaIndex) {
    static const char* const kCodes[kSagas] = {"HK", "LV", "NY", "NV", "CC"};
    return sagaIndex >= 0 && sagaIndex < kSagas ? kCodes[sagaIndex] : kCodes[0];
}
