#include "swf/format/PlaceObject.h"

namespace swf {

PlaceObject::PlaceObject(const PlaceObject& other)
    : depth(other.depth)
    , version(other.version)
    , move(other.move)
    , m_hasCharacter(other.m_hasCharacter)
    , m_hasMatrix(other.m_hasMatrix)
    , m_hasColorTransform(other.m_hasColorTransform)
    , m_hasRatio(other.m_hasRatio)
    , m_characterId(other.m_characterId)
    , m_ratio(other.m_ratio)
    , m_matrix(other.m_matrix)
    , m_colorTransform(other.m_colorTransform)
    , m_extras(other.m_extras ? std::make_unique<PlaceObjectExtras>(*other.m_extras) : nullptr)
{
}

PlaceObject& PlaceObject::operator=(const PlaceObject& other)
{
    if (this != &other)
        *this = PlaceObject(other);
    return *this;
}

std::optional<uint16_t> PlaceObject::characterId() const
{
    return m_hasCharacter ? std::optional(m_characterId) : std::nullopt;
}

std::optional<Matrix> PlaceObject::matrix() const
{
    return m_hasMatrix ? std::optional(m_matrix.toMatrix()) : std::nullopt;
}

std::optional<ColorTransform> PlaceObject::colorTransform() const
{
    return m_hasColorTransform ? std::optional(m_colorTransform.toColorTransform()) : std::nullopt;
}

std::optional<uint16_t> PlaceObject::ratio() const
{
    return m_hasRatio ? std::optional(m_ratio) : std::nullopt;
}

const PlaceObjectExtras& PlaceObject::extras() const
{
    static const PlaceObjectExtras none;
    return m_extras ? *m_extras : none;
}

void PlaceObject::setCharacterId(uint16_t id)
{
    m_characterId = id;
    m_hasCharacter = true;
}

void PlaceObject::setMatrix(const Matrix& matrix)
{
    m_matrix = FixedMatrix::from(matrix);
    m_hasMatrix = true;
}

void PlaceObject::setColorTransform(const ColorTransform& transform)
{
    m_colorTransform = FixedColorTransform::from(transform);
    m_hasColorTransform = true;
}

void PlaceObject::setRatio(uint16_t ratio)
{
    m_ratio = ratio;
    m_hasRatio = true;
}

PlaceObjectExtras& PlaceObject::editExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<PlaceObjectExtras>();
    return *m_extras;
}

} // namespace swf
