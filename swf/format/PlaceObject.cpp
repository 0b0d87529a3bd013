#include "swf/format/PlaceObject.h"

namespace swf {

PlaceObject::OwnedExtras::OwnedExtras(const OwnedExtras& other)
    : pointer(other.pointer ? std::make_unique<PlaceObjectExtras>(*other.pointer) : nullptr)
{
}

PlaceObject::OwnedExtras& PlaceObject::OwnedExtras::operator=(const OwnedExtras& other)
{
    if (this != &other)
        pointer = other.pointer ? std::make_unique<PlaceObjectExtras>(*other.pointer) : nullptr;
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
    return m_extras.pointer ? *m_extras.pointer : none;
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

void PlaceObject::setFixedMatrix(const FixedMatrix& matrix)
{
    m_matrix = matrix;
    m_hasMatrix = true;
}

void PlaceObject::setFixedColorTransform(const FixedColorTransform& transform)
{
    m_colorTransform = transform;
    m_hasColorTransform = true;
}

void PlaceObject::setRatio(uint16_t ratio)
{
    m_ratio = ratio;
    m_hasRatio = true;
}

PlaceObjectExtras& PlaceObject::editExtras()
{
    if (!m_extras.pointer)
        m_extras.pointer = std::make_unique<PlaceObjectExtras>();
    return *m_extras.pointer;
}

} // namespace swf
