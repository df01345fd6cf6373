/*
 * Declares one overload of Missing for each kind of object the CAD layer can lack. A pointer
 * parameter needs no complete type, so forward declarations suffice and this header pulls in no
 * CAD headers. A new kind needs its class declared here, an overload below and a text in the
 * source file.
 */
#pragma once
#include <QString>

// These stay in the global namespace; declared inside cadhost they would be different classes.
class clsAttDoc;
class clsHalvin;
class clsOccu;

namespace cadhost {
// Only the names are known here, not the inheritance between them. A caller that relies on a
// base's text must include the header defining the derived class, or the pointer will not convert.
class Annotation;
class Application;
class AssemblyDoc;
class BlockDefinition;
class BlockInstance;
class BomFeature;
class BomSortData;
class CadObject;
class Component;
class Configuration;
class ConfigurationManager;
class CustomPropertyManager;
class DatumTag;
class Dimension;
class DimensionTolerance;
class DisplayDimension;
class DrawingDoc;
class Feature;
class FeatureFolder;
class FeatureManager;
class FormatParameter;
class Frame;
class GTol;
class Layer;
class LayerMgr;
class ModelDoc;
class ModelView;
class Note;
class PageSetup;
class PartDoc;
class SelectionManager;
class Sheet;
class SketchManager;
class TableAnnotation;
class View;
class ViewMark;
} // namespace cadhost

// What a member of the CAD layer says when it has no object of a kind it
// needs (cad::Need): one text for each kind, as the user knows it. The
// argument only chooses the kind; a kind without its own text takes its
// base's.
namespace cad {

// A bare nullptr fits every overload equally and does not compile, so callers pass a typed pointer
// such as static_cast<const cadhost::Sheet*>(nullptr).
QString Missing(const cadhost::Annotation*);
QString Missing(const cadhost::Application*);
QString Missing(const cadhost::AssemblyDoc*);
QString Missing(const cadhost::BlockDefinition*);
QString Missing(const cadhost::BlockInstance*);
QString Missing(const cadhost::BomFeature*);
QString Missing(const cadhost::BomSortData*);
QString Missing(const cadhost::CadObject*);
QString Missing(const cadhost::Component*);
QString Missing(const cadhost::Configuration*);
QString Missing(const cadhost::ConfigurationManager*);
QString Missing(const cadhost::CustomPropertyManager*);
QString Missing(const cadhost::DatumTag*);
QString Missing(const cadhost::Dimension*);
QString Missing(const cadhost::DimensionTolerance*);
QString Missing(const cadhost::DisplayDimension*);
QString Missing(const cadhost::DrawingDoc*);
QString Missing(const cadhost::Feature*);
QString Missing(const cadhost::FeatureFolder*);
QString Missing(const cadhost::FeatureManager*);
QString Missing(const cadhost::FormatParameter*);
QString Missing(const cadhost::Frame*);
QString Missing(const cadhost::GTol*);
QString Missing(const cadhost::Layer*);
QString Missing(const cadhost::LayerMgr*);
// The declared type decides, not what the caller hoped for: a null ModelDoc pointer reports that
// no document is open, even where an assembly was wanted.
QString Missing(const cadhost::ModelDoc*);
QString Missing(const cadhost::ModelView*);
QString Missing(const cadhost::Note*);
QString Missing(const cadhost::PageSetup*);
QString Missing(const cadhost::PartDoc*);
QString Missing(const cadhost::SelectionManager*);
QString Missing(const cadhost::Sheet*);
QString Missing(const cadhost::SketchManager*);
QString Missing(const cadhost::TableAnnotation*);
QString Missing(const cadhost::View*);
QString Missing(const cadhost::ViewMark*);
QString Missing(const clsAttDoc*);
QString Missing(const clsHalvin*);
QString Missing(const clsOccu*);

} // namespace cad
