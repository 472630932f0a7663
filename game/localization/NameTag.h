#pragma once
// NameTag: a control's name in Russian, English and Chinese; every other language reads the
// Russian one.
#include <string>

#include "engine/core/GameObject.h"

namespace TamberTranslation {

class NameTag : public engine::Behaviour {
    ENGINE_TYPE(NameTag, engine::Behaviour)

    std::string NameRU;
    std::string NameENG;
    std::string NameCN;

    std::string GetName() const;
};

}  // namespace TamberTranslation
