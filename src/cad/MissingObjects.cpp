/*
 * Gives the user-facing sentence for each kind of missing object. The static type of the pointer
 * picks the function at compile time; the parameters are unnamed because the pointer is never
 * read, so a null one of the right type is enough. The functions share no state, and their texts
 * carry no closing full stop, which leaves the caller free to build on them.
 */
#include "cad/MissingObjects.h"

namespace cad {

QString Missing(const cadhost::Annotation*)
{
    return QStringLiteral("У объекта чертежа нет аннотации");
}

// Names the lost connection rather than an object, since without the application there is no
// session to work with.
QString Missing(const cadhost::Application*)
{
    return QStringLiteral("Нет связи с SOLIDWORKS");
}

// Worded as a wrong document type, because a document may well be open and still not be an
// assembly. The drawing and part texts follow this pattern; having no document at all is the
// ModelDoc text.
QString Missing(const cadhost::AssemblyDoc*)
{
    return QStringLiteral("Документ не является сборкой");
}

QString Missing(const cadhost::BlockDefinition*)
{
    return QStringLiteral("Блок чертежа не найден");
}

QString Missing(const cadhost::BlockInstance*)
{
    return QStringLiteral("Вставка блока не найдена");
}

QString Missing(const cadhost::BomFeature*)
{
    return QStringLiteral("Элемент таблицы спецификации не найден");
}

QString Missing(const cadhost::BomSortData*)
{
    return QStringLiteral("Параметры сортировки спецификации недоступны");
}

// Speaks of the selected object, so a kind that falls back on this overload is reported as a
// matter of selection.
QString Missing(const cadhost::CadObject*)
{
    return QStringLiteral("Выделенный объект не найден");
}

QString Missing(const cadhost::Component*)
{
    return QStringLiteral("Компонент не найден");
}

QString Missing(const cadhost::Configuration*)
{
    return QStringLiteral("Конфигурация не найдена");
}

// Tells of the document's configurations as a whole; a single one that is absent has the text
// above.
QString Missing(const cadhost::ConfigurationManager*)
{
    return QStringLiteral("Конфигурации документа недоступны");
}

QString Missing(const cadhost::CustomPropertyManager*)
{
    return QStringLiteral("Свойства документа недоступны");
}

QString Missing(const cadhost::DatumTag*)
{
    return QStringLiteral("Обозначение базы не найдено");
}

// The same text as for DisplayDimension, as the user sees one dimension whichever object is
// lacking; change both together.
QString Missing(const cadhost::Dimension*)
{
    return QStringLiteral("Размер не найден");
}

QString Missing(const cadhost::DimensionTolerance*)
{
    return QStringLiteral("Допуск размера недоступен");
}

QString Missing(const cadhost::DisplayDimension*)
{
    return QStringLiteral("Размер не найден");
}

QString Missing(const cadhost::DrawingDoc*)
{
    return QStringLiteral("Документ не является чертежом");
}

QString Missing(const cadhost::Feature*)
{
    return QStringLiteral("Элемент дерева конструирования не найден");
}

// Reads as a failed creation, while the Feature text above reads as a failed search.
QString Missing(const cadhost::FeatureFolder*)
{
    return QStringLiteral("Папка в дереве конструирования не создана");
}

QString Missing(const cadhost::FeatureManager*)
{
    return QStringLiteral("Дерево конструирования документа недоступно");
}

QString Missing(const cadhost::FormatParameter*)
{
    return QStringLiteral("Размер рамки формата не найден");
}

// The frame meant here is the main window of SOLIDWORKS; the border of a sheet format belongs to
// the FormatParameter text.
QString Missing(const cadhost::Frame*)
{
    return QStringLiteral("Главное окно SOLIDWORKS недоступно");
}

QString Missing(const cadhost::GTol*)
{
    return QStringLiteral("Допуск формы и расположения не найден");
}

QString Missing(const cadhost::Layer*)
{
    return QStringLiteral("Слой чертежа не найден");
}

QString Missing(const cadhost::LayerMgr*)
{
    return QStringLiteral("Слои чертежа недоступны");
}

QString Missing(const cadhost::ModelDoc*)
{
    return QStringLiteral("Нет открытого документа");
}

// A document can be open without a window, hence a text apart from the one for no document.
QString Missing(const cadhost::ModelView*)
{
    return QStringLiteral("У документа нет окна");
}

QString Missing(const cadhost::Note*)
{
    return QStringLiteral("Заметка не найдена");
}

QString Missing(const cadhost::PageSetup*)
{
    return QStringLiteral("Параметры страницы чертежа недоступны");
}

QString Missing(const cadhost::PartDoc*)
{
    return QStringLiteral("Документ не является деталью");
}

QString Missing(const cadhost::SelectionManager*)
{
    return QStringLiteral("Выделение в документе недоступно");
}

QString Missing(const cadhost::Sheet*)
{
    return QStringLiteral("Лист чертежа не найден");
}

QString Missing(const cadhost::SketchManager*)
{
    return QStringLiteral("Эскизы документа недоступны");
}

QString Missing(const cadhost::TableAnnotation*)
{
    return QStringLiteral("Таблица не найдена");
}

QString Missing(const cadhost::View*)
{
    return QStringLiteral("Вид чертежа не найден");
}

// Concerns the mark of a view; the view itself may be present.
QString Missing(const cadhost::ViewMark*)
{
    return QStringLiteral("Обозначение вида не найдено");
}

// From here on the classes lie outside cadhost, so the program's own objects are reported by the
// same means as CAD objects.
QString Missing(const clsAttDoc*)
{
    return QStringLiteral("Нет данных основной надписи");
}

QString Missing(const clsHalvin*)
{
    return QStringLiteral("Нет связи с базой данных");
}

// Differs from the Component text: the component may exist in the assembly while the list has no
// record for it.
QString Missing(const clsOccu*)
{
    return QStringLiteral("Компонент не найден в списке");
}

} // namespace cad
