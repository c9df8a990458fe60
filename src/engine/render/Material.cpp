/*
 * Builds a material from text by looking up each entry's name in Material's own field table and
 * parsing the value into the field found.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>

#include "base/Text.h"

namespace tw {

std::shared_ptr<Material> TextForm<std::shared_ptr<Material>>::Parse(std::string_view text) {
    auto material = std::make_shared<Material>();
    for (const std::string& entry : Text::Split(text, ";")) {
        const std::vector<std::string> sides = Text::Split(entry, "=");
        // An entry without "=" has a single side, which is then the value of the texture.
        const std::string_view name = sides.size() > 1 ? Text::Trim(sides[0]) : "texture";
        const std::string_view value = Text::Trim(sides.back());
        const Field* field = material->Fields().Find(name);
        if (!field) throw std::invalid_argument(fmt::format("a material has no field {}", name));
        if (!value.empty()) ParseValue(field->Of(material.get()), value);
    }
    // This waits until all entries are read, since name and tiling may follow the texture.
    if (material->texture) {
        if (material->name.empty()) material->name = material->texture->Name();
        if (material->tiling != Vector2(1)) material->texture->SetRepeats(true);
    }
    return material;
}

}  // namespace tw
